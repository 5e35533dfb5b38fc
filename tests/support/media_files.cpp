/*
 * Builds photo and movie files for tests. Both photo writers share one hand-made, big-endian TIFF
 * structure: the JPEG writer wraps it in a segment behind the start marker, and the raw writer
 * stores it bare. Movies are left to an FFmpeg process that draws and encodes a test pattern.
 */
#include "support/media_files.h"

#include "ingest/tools.h"
#include "platform/uuid.h"
#include "support/sandbox.h"

#include <QBuffer>
#include <QImage>

namespace velmora::test {
namespace {

enum TagType { text = 2, shortNumber = 3, longNumber = 4 };

struct Tag {
    int id;
    TagType type;
    std::string value;
};

// Shifts out the most significant byte first and drops bits that do not fit: bigEndian(42, 2)
// gives the bytes 00 2A.
std::string bigEndian(size_t value, int bytes) {
    std::string encoded;
    while (bytes-- > 0)
        encoded += static_cast<char>(value >> (8 * bytes));
    return encoded;
}

/// A TIFF directory that will lie at `offset`, followed by the values that are too long to fit into it.
std::string directory(std::vector<Tag> tags, size_t offset) {
    // This must precede the count and the offsets, which both depend on the number of tags.
    std::erase_if(tags, [](const Tag& tag) { return tag.value.empty(); });
    std::string entries = bigEndian(tags.size(), 2);
    std::string longValues;
    // With offset 8 and two tags, the long values begin at 8 + 2 + 24 + 4 = 38.
    const size_t longValuesOffset = offset + 2 + 12 * tags.size() + 4;
    for (auto& [id, type, value] : tags) {
        // The closing zero counts towards a text's length, so it is added before the size is read.
        if (type == text)
            value += '\0';
        entries += bigEndian(id, 2) + bigEndian(type, 2) + bigEndian(type == text ? value.size() : 1, 4);
        // A value of up to four bytes sits in the entry itself; a longer one is replaced by its
        // offset.
        if (value.size() <= 4) {
            entries += value + std::string(4 - value.size(), '\0');
        } else {
            entries += bigEndian(longValuesOffset + longValues.size(), 4);
            longValues += value;
        }
    }
    return entries + bigEndian(0, 4) + longValues;
}

// The Exif directory comes first, so its size fixes where the main one starts, and the main one
// can point back to it.
std::string tiffStructure(const Photo& photo, size_t offset) {
    const std::string exif = directory({{0x9003, text, photo.captured}, {0xa420, text, uniqueName("")}}, offset);
    const size_t mainOffset = offset + exif.size();
    const std::string main = directory({{0x0110, text, photo.model},
                                        {0x0112, shortNumber, bigEndian(photo.orientation, 2)},
                                        {0x8769, longNumber, bigEndian(offset, 4)}},
                                       mainOffset);
    // The header takes 2 + 2 + 4 bytes, so `offset` must be at least 8, or the unsigned
    // subtraction wraps.
    return "MM" + bigEndian(42, 2) + bigEndian(mainOffset, 4) + std::string(offset - 8, '\0') + exif + main;
}

} // namespace

Path writePhoto(const Path& path, const Photo& photo) {
    QImage picture(photo.size, QImage::Format_RGB32);
    picture.fill(photo.colour);
    QBuffer jpeg;
    if (!picture.save(&jpeg, "JPEG"))
        throw std::runtime_error("Qt cannot write JPEG files.");
    const std::string exif = "Exif" + bigEndian(0, 2) + tiffStructure(photo, 8);
    // The segment goes in after the two-byte start marker. Its length field counts itself, hence
    // the + 2.
    return writeFile(path, jpeg.data().toStdString().insert(2, "\xff\xe1" + bigEndian(exif.size() + 2, 2) + exif));
}

Path writeRawPhoto(const Path& path, const Photo& photo, int offset) {
    return writeFile(path, tiffStructure(photo, offset));
}

Path writeMovie(const Path& path, const Movie& movie) {
    std::vector<std::string> arguments;
    const auto add = [&](const std::vector<std::string>& more) {
        arguments.insert(arguments.end(), more.begin(), more.end());
    };
    const std::string size = std::to_string(movie.size.width()) + "x" + std::to_string(movie.size.height());
    add({"-v", "error", "-nostdin", "-y", "-f", "lavfi", "-i", "testsrc2=rate=25:size=" + size});
    if (movie.sound)
        add({"-f", "lavfi", "-i", "sine", "-c:a", "aac"});
    // The generated sources have no end of their own, so -t sets the length.
    add({"-t", QString::number(movie.seconds).toStdString(), "-c:v", "libx264", "-preset", "ultrafast", "-threads",
         "1"});
    add({"-pix_fmt", "yuv420p", "-f", "mp4", "-movflags", "use_metadata_tags", "-metadata", uniqueName("comment=")});
    if (!movie.created.empty())
        add({"-metadata", "creation_time=" + movie.created});
    if (!movie.model.empty())
        add({"-metadata", "com.apple.quicktime.model=" + movie.model});
    // These follow the defaults so that they can override them, and precede the path because
    // FFmpeg applies options to the next output.
    add(movie.options);
    add({path});

    createFolders(path.parent_path());
    runProcess(mediaTool("ffmpeg").value_or("ffmpeg"), arguments, Seconds(120));
    return path;
}

} // namespace velmora::test
