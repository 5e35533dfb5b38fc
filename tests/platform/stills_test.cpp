/*
 * Writes photos and videos of a known test card, some byte by byte, and checks the size, direction
 * and colours of the stills made from them. `quarters` describes a picture by one character for
 * each quarter, in reading order: "R..." has its red quarter at the top left, and after a
 * clockwise turn this becomes ".R..". Damaged and misleading files follow at the end and must
 * yield an empty picture.
 */
#include "ingest/tools.h"
#include "platform/media_properties.h"
#include "platform/stills.h"
#include "support/test_card.h"
#include "support/testing.h"

#include <QDataStream>
#include <QIODevice>

#include <libheif/heif.h>
#include <sys/stat.h>

#include <cstring>

namespace velmora::test {
namespace {

// Orientation values as in Exif and TIFF: 1 shows the picture as stored, 6 turns it a quarter
// clockwise.
constexpr std::uint32_t upright = 1;
constexpr std::uint32_t turnClockwise = 6;
constexpr QSize frameBounds(720, 450);

/// A TIFF structure of one directory whose values all fit into their entries. `payload` lies at offset 8.
std::string tiff(const std::map<std::uint16_t, std::uint32_t>& tags, const QByteArray& payload = {}) {
    enum : std::uint16_t { bytes = 1, word = 3, longWord = 4 };
    // Type and count for the tags that differ from the default of a single 16-bit word.
    const std::map<std::uint16_t, std::pair<std::uint16_t, std::uint32_t>> shapes{
        {273, {longWord, 1}}, {279, {longWord, 1}}, {33421, {word, 2}}, {33422, {bytes, 4}}, {50706, {bytes, 4}}};
    QByteArray file;
    QDataStream out(&file, QIODevice::WriteOnly);
    out.setByteOrder(QDataStream::LittleEndian);
    // Four bytes, because the text's terminating null is the high byte of the format's number 42.
    out.writeRawData("II*", 4);
    // The directory follows the payload, which itself begins right after this 8-byte header.
    out << std::uint32_t(8 + payload.size());
    out.writeRawData(payload.data(), payload.size());
    out << std::uint16_t(tags.size());
    // The map hands out its tags in ascending order, which TIFF requires.
    for (const auto& [tag, value] : tags) {
        const auto [type, count] =
            shapes.contains(tag) ? shapes.at(tag) : std::pair<std::uint16_t, std::uint32_t>(word, 1);
        // The value is written as 32 bits whatever its type. In little-endian order a smaller
        // value then lies in the first bytes of the field, where readers expect it.
        out << tag << type << count << value;
    }
    // No further directory follows.
    out << std::uint32_t(0);
    return file.toStdString();
}

Path writeTurnedJpeg(const Path& file, QSize size) {
    // The length is given because the two null bytes would otherwise end the text early.
    const std::string exif = std::string("Exif\0\0", 6) + tiff({{274, turnClockwise}});
    // A segment's length includes its own two bytes. The Exif data is 6 + 26 = 32 bytes long, so
    // the length is 34 and its high byte can be a fixed zero; data of more than 253 bytes would
    // not fit.
    const std::string segment = std::string("\xff\xe1\0", 3) + char(exif.size() + 2) + exif;
    // The segment goes right behind the two-byte marker that starts a JPEG.
    return writeFile(file, readFile(writeTestCard(file, size)).insert(2, segment));
}

/// An uncompressed red-green-green-blue mosaic.
Path writeDng(const Path& file, QSize size, std::uint32_t orientation) {
    const QImage card = testCard(size);
    QByteArray mosaic;
    // Each pixel keeps one channel, number x % 2 + y % 2: red at (0, 0), green at (1, 0) and (0,
    // 1), blue at (1, 1). A sample has 16 bits, low byte first, so the 8-bit value becomes the
    // high byte.
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x)
            mosaic.append('\0').append(char(card.scanLine(y)[3 * x + x % 2 + y % 2]));
    // The values for byte tags read backwards: 0x02010100 is stored as 0, 1, 1, 2, meaning red,
    // green, green, blue, and has to agree with the loop above.
    return writeFile(file, tiff({{256, size.width()},
                                 {257, size.height()},
                                 {258, 16},    // bits in a sample
                                 {259, 1},     // uncompressed
                                 {262, 32803}, // a mosaic
                                 {273, 8},     // where it lies
                                 {274, orientation},
                                 {277, 1}, // samples in a pixel
                                 {279, mosaic.size()},
                                 {33421, 0x00020002}, // the pattern's size
                                 {33422, 0x02010100}, // its colours
                                 {50706, 0x0401}},    // DNG 1.4
                                mosaic));
}

Path writeHeic(const Path& file, QSize size, heif_orientation orientation) {
    const QImage card = testCard(size);
    heif_image* image = nullptr;
    heif_image_create(size.width(), size.height(), heif_colorspace_RGB, heif_chroma_interleaved_RGB, &image);
    heif_image_add_plane(image, heif_channel_interleaved, size.width(), size.height(), 8);
    int stride = 0;
    uint8_t* rows = heif_image_get_plane(image, heif_channel_interleaved, &stride);
    // Copied row by row, as the library may pad its rows beyond three bytes per pixel.
    for (int y = 0; y < size.height(); ++y)
        std::memcpy(rows + y * stride, card.scanLine(y), 3 * size.width());

    heif_context* context = heif_context_alloc();
    heif_encoder* encoder = nullptr;
    heif_context_get_encoder_for_format(context, heif_compression_HEVC, &encoder);
    heif_encoder_set_parameter_string(encoder, "preset", "ultrafast");
    heif_encoding_options* options = heif_encoding_options_alloc();
    // This only records how to turn the picture; the encoded pixels stay as they are.
    options->image_orientation = orientation;
    EXPECT_EQ(heif_context_encode_image(context, image, encoder, options, nullptr).code, heif_error_Ok);
    heif_context_write_to_file(context, file.c_str());
    heif_encoding_options_free(options);
    heif_encoder_release(encoder);
    heif_context_free(context);
    heif_image_release(image);
    return file;
}

TEST(PhotoProperties, AreFoundInAHeicThatExiv2CannotReadAlone) {
    const TempFolder card;
    const Path photo = writeHeic(card / "A.HEIC", {64, 48}, heif_orientation_normal);
    // A photo without metadata gives empty fields, not a missing result.
    EXPECT_THAT(photoProperties(photo), testing::Optional(testing::FieldsAre("", "")));
    runProcess("/usr/bin/exiftool", {"-DateTimeOriginal=2024:05:01 10:20:30", "-Model=ILCE-7RM5", photo}, Seconds(120));
    EXPECT_THAT(photoProperties(photo), testing::Optional(testing::FieldsAre("2024:05:01 10:20:30", "ILCE-7RM5")));
}

// What a still made from `file` has to look like.
struct Expected {
    Path file;
    QSize size;
    std::string quarters;
};

TEST(Stills, PhotosComeOutSmallAndUpright) {
    const TempFolder card;
    // The longer side shrinks to 720 and smaller photos are not enlarged: 3000 by 2000 gives 720
    // by 480, but 300 by 200 stays. The entries are evaluated in order, so "misnamed.jpg" can copy
    // the PNG written just before it; its content counts, not its name.
    const Expected cases[] = {
        {writeTestCard(card / "large.JPG", {3000, 2000}), {720, 480}, "R..."},
        {writeTestCard(card / "small \xff.jpg", {300, 200}), {300, 200}, "R..."},
        {writeTurnedJpeg(card / "portrait.jpg", {3000, 2000}), {480, 720}, ".R.."},
        {writeTestCard(card / "large.png", {1440, 400}), {720, 200}, "R..."},
        {writeFile(card / "misnamed.jpg", readFile(card / "large.png")), {720, 200}, "R..."},
        {writeHeic(card / "large.heic", {960, 640}, heif_orientation_normal), {720, 480}, "R..."},
        {writeHeic(card / "portrait.heic", {192, 128}, heif_orientation_rotate_90_cw), {128, 192}, ".R.."},
    };
    for (const Expected& expected : cases) {
        SCOPED_TRACE(expected.file);
        const QImage still = photoStill(expected.file, 720);
        EXPECT_EQ(still.size(), expected.size);
        EXPECT_EQ(quarters(still), expected.quarters);
    }
}

TEST(Stills, RawPhotosAreDevelopedAndTurned) {
    const TempFolder card;
    // Developing shifts the colours somewhat, so red only has to lead green by a clear margin.
    const auto isRed = [](const QColor& colour) { return colour.red() > colour.green() + 80; };

    const QImage landscape = photoStill(writeDng(card / "a.dng", {1800, 1200}, upright), 720);
    ASSERT_EQ(landscape.size(), QSize(720, 480));
    EXPECT_TRUE(isRed(landscape.pixelColor(180, 120)));
    EXPECT_FALSE(isRed(landscape.pixelColor(540, 120)));

    // This photo comes out turned and at half its size, 80 by 120 instead of 160 by 240. The red
    // quarter moves to the top right, where (60, 30) lies.
    const QImage portrait = photoStill(writeDng(card / "b.dng", {240, 160}, turnClockwise), 720);
    ASSERT_EQ(portrait.size(), QSize(80, 120));
    EXPECT_TRUE(isRed(portrait.pixelColor(60, 30)));
    EXPECT_FALSE(isRed(portrait.pixelColor(20, 30)));
}

TEST(Stills, AVideoGivesTheFrameAskedForInEveryContainer) {
    const TempFolder card;
    // With a single key frame the right picture is reached only by decoding onwards from the
    // start; a transport stream has no index to seek by; and the last name is full of characters
    // that media tools may take for syntax.
    const Path videos[] = {
        writeTestCardVideo(card / "one key frame.mp4"),
        writeTestCardVideo(card / "no index.mts", {"-c:v", "libx264", "-g", "30"}),
        writeTestCardVideo(card / "concat:a|b %d \xff.mov", {"-c:v", "prores", "-c:a", "pcm_s16le"}),
    };
    for (const Path& video : videos) {
        SCOPED_TRACE(video);
        EXPECT_EQ(quarters(videoStill(video, 0.2, frameBounds)), "R...");
        EXPECT_EQ(quarters(videoStill(video, 1.5, frameBounds)), "G...");
        EXPECT_EQ(quarters(videoStill(video, 2.7, frameBounds)), "B...");
        // A time past the end gives the last picture instead of none.
        EXPECT_EQ(quarters(videoStill(video, 9, frameBounds)), "B...");
    }
}

TEST(Stills, FramesKeepTheirShapeRotationAndColours) {
    const TempFolder card;
    const Path hd = writeTestCardVideo(card / "hd.mp4", {"-t", "0.2", "-vf", "scale=1280:720:out_color_matrix=bt709",
                                                         "-colorspace", "bt709", "-pix_fmt", "yuv422p10le"});
    // The frame has to fit into 720 by 450. 1280 by 720 is limited by its width and gives 720 by
    // 405; turned, it is limited by its height, and 450 * 720 / 1280 gives 253. Pixels twice as
    // wide as high must widen the picture.
    const Expected cases[] = {
        {hd, {720, 405}, "R..."},
        {writeTurnedCopy(hd, card / "turned.mp4"), {253, 450}, "..R."},
        {writeTestCardVideo(card / "wide pixels.mp4", {"-t", "0.2", "-vf", "setsar=2"}), {640, 180}, "R..."},
    };
    for (const Expected& expected : cases) {
        SCOPED_TRACE(expected.file);
        const QImage still = videoStill(expected.file, 0, frameBounds);
        EXPECT_EQ(still.size(), expected.size);
        EXPECT_EQ(quarters(still), expected.quarters);
    }
    // Decoding with the wrong colour matrix would move red out of this narrow range.
    EXPECT_NEAR(videoStill(hd, 0, frameBounds).pixelColor(100, 100).red(), 200, 5);
}

TEST(Stills, DamagedFilesGiveNothingAndSayNothing) {
    const TempFolder card;
    // Keeps the first 300 bytes, so the file still starts like its format but lacks most of its
    // data.
    const auto cutShort = [](const Path& file) { return writeFile(file, readFile(file).substr(0, 300)); };
    // Playable by itself, so a still from the playlist below would reveal that its entry was
    // followed.
    const Path real = writeTestCardVideo(card / "real.ts");
    const Path files[] = {
        card / "gone.mp4",
        writeFile(card / "empty.jpg"),
        writeFile(card / "text.arw", "not a photo"),
        cutShort(writeHeic(card / "short.heic", {192, 128}, heif_orientation_normal)),
        cutShort(writeDng(card / "short.dng", {240, 160}, upright)),
        cutShort(writeTestCardVideo(card / "short.mp4")),
        writeFile(card / "playlist.mp4",
                  "#EXTM3U\n#EXT-X-TARGETDURATION:3\n#EXTINF:3,\n" + real.native() + "\n#EXT-X-ENDLIST\n"),
    };
    // Opening a pipe for reading normally blocks until somebody writes to it, so a photo reader
    // that opens it carelessly would hang here.
    ASSERT_EQ(::mkfifo((card / "pipe.jpg").c_str(), 0600), 0);

    // Captures what libraries print on their own as well.
    testing::internal::CaptureStderr();
    for (const Path& file : files) {
        EXPECT_TRUE(photoStill(file, 720).isNull()) << file;
        EXPECT_TRUE(videoStill(file, 0.2, frameBounds).isNull()) << file;
    }
    EXPECT_TRUE(photoStill(card / "pipe.jpg", 720).isNull());
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

} // namespace
} // namespace velmora::test
