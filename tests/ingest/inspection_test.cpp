/*
 * Checks how a media file becomes a clip with a recording time, a duration and a camera hint.
 * These come from photo tags, from ffprobe or from the container itself, and the file date stands
 * in when no recording date can be read. Most inputs are small media files written on the spot; a
 * script plays ffprobe where the exact answer matters.
 */
#include "ingest/inspection.h"
#include "support/media_files.h"
#include "support/scoped_variable.h"
#include "support/testing.h"

#include <random>

namespace velmora::test {
namespace {

using namespace std::chrono_literals;

/// 2024-05-01 10:20:30 UTC.
constexpr Time shot(1'714'558'830s);
// Differs from shot, so a result shows whether the date came from the content or the file.
constexpr Time fileDate(1'600'000'000s);

Path dated(const Path& file) {
    EXPECT_TRUE(setModificationTime(file, fileDate));
    return file;
}

TEST(ParseMediaDate, ReadsWholeTextsAndTakesThoseWithoutAZoneAsLocal) {
    // Local time is one hour ahead of UTC, and two from the last Sunday in March. On 1 May a local
    // 12:20:30 is therefore 10:20:30 UTC, which is shot.
    const ScopedVariable zone("TZ", "CET-1CEST,M3.5.0,M10.5.0/3");
    const std::pair<QString, std::optional<Time>> cases[] = {
        {"2024-05-01T10:20:30Z", shot},
        {"2024-05-01T10:20:30.250000Z", shot + 250ms},
        {"2024-05-01T12:20:30.5+02:00", shot + 500ms},
        {"2024-05-01T06:50:30-0330", shot},
        {"2024:05:01 12:20:30", shot},
        {"2024-05-01 12:20:30", shot},
        {"20240501122030", shot},
        {"2024-05-01", {}},
        {"2024-05-01T10:20:30", {}},
        {"2024-05-01T10:20:30Z\n", {}},
        {" 2024:05:01 12:20:30", {}},
        {"2024-02-30T10:20:30Z", {}},
        {"0000:00:00 00:00:00", {}},
        {"2024:05:01 25:20:30", {}},
    };
    for (const auto& [text, time] : cases)
        EXPECT_EQ(parseMediaDate(text), time) << text.toStdString();
    // Clocks jump from 02:00 to 03:00 that night. The check asks for some time, not for a
    // particular one.
    EXPECT_TRUE(parseMediaDate("2024:03:31 02:30:00")) << "an hour that the clocks skip";
}

TEST(InspectClip, ReadsPhotosByTheirTagsAndLetsTheModelOutrankThePath) {
    const TempFolder root;
    // The tag has no zone and is read as local time, so it equals shot only where local time is
    // UTC.
    const Photo tagged{.captured = "2024:05:01 10:20:30", .model = "ilce-7rm5"};
    const Path jpeg = writePhoto(root / "DCIM/DJI/A.JPG", tagged);
    // The folder DJI would suggest a drone, but the model in the tags wins, even in lower case.
    EXPECT_EQ(inspectClip(jpeg, root.path()),
              (MediaClip{jpeg, "DCIM/DJI/A.JPG", shot, "Recorded metadata", 0, std::ssize(readFile(jpeg)), "A7RV"}));
    for (const int offset : {8, 3 << 20}) {
        const MediaClip raw = inspectClip(writeRawPhoto(root / "B.ARW", tagged, offset), root.path());
        EXPECT_EQ(raw.recorded, shot) << offset;
        EXPECT_EQ(raw.cameraHint, "A7RV") << offset;
    }

    const MediaClip bare = inspectClip(dated(writePhoto(root / "Mavic/C.jpg", {.model = "Unknown"})), root.path());
    EXPECT_EQ(bare.recorded, fileDate);
    EXPECT_EQ(bare.dateSource, "File date — check camera time");
    EXPECT_EQ(bare.duration, 0);
    EXPECT_EQ(bare.cameraHint, "Drone");
}

TEST(InspectClip, FFprobeHasTheLastWordAndTheContainerFillsItsGaps) {
    const TempFolder root;
    const Path movie =
        writeMovie(root / "A.MP4", {.created = "2024-05-01T10:20:30Z", .model = "ILME-FX30", .seconds = 2});
    const auto facts = [&](const std::optional<Path>& ffprobe) {
        const MediaClip clip = inspectClip(movie, root.path(), ffprobe);
        return std::tuple(secondsBetween(shot, clip.recorded), clip.duration, clip.cameraHint.value_or(""));
    };
    EXPECT_EQ(facts(mediaTool("ffprobe")), std::tuple(0, 2, "FX3"));
    EXPECT_EQ(facts(std::nullopt), std::tuple(0, 2, ""));

    // Prints the file "ffprobe.answer" beside it, so each case only has to replace that file.
    const Path standIn = writeScript(root / "ffprobe", R"(exec cat "$0.answer")");
    // Expected are seconds after shot, duration and camera. In the first case Apple's own tags
    // beat the general ones, hence 2 and A7RV. In the second, "N/A" and "soon" are unusable, so
    // the container gives the duration and a stream tag the date. The rest have the wrong shape:
    // even the DJI model is dropped and the container's values stand.
    const std::pair<const char*, std::tuple<double, double, QString>> cases[] = {
        {R"({"format": {"duration": "12.5", "tags": {"creation_time": "2024-05-01T10:20:31Z", "model": "DJI",
             "com.apple.quicktime.creationdate": "2024-05-01T10:20:32Z", "com.apple.quicktime.model": "A7R V"}}})",
         {2, 12.5, "A7RV"}},
        {R"({"format": {"duration": "N/A", "tags": {"creation_time": "soon", "model": "DJI"}},
             "streams": [{}, {"tags": {"creation_time": "2024-05-01T10:20:33Z"}}]})",
         {3, 2, "Drone"}},
        {R"({"format": {"duration": "nan", "tags": {"model": "DJI", "take": 1}}, "streams": 4})", {0, 2, ""}},
        {"[1]", {0, 2, ""}},
        {"{\"format\":", {0, 2, ""}},
    };
    for (const auto& [answer, expected] : cases) {
        writeFile(root / "ffprobe.answer", answer);
        EXPECT_EQ(facts(standIn), expected) << answer;
    }
}

TEST(InspectClip, AVideoUnderAPhotosNameIsReadAsAContainer) {
    const TempFolder root;
    // A photo would have duration 0, so 1 shows that the content decides and not the extension.
    EXPECT_EQ(inspectClip(writeMovie(root / "A.JPG", {.options = {"-f", "avi"}}), root.path()).duration, 1);
}

TEST(InspectClip, DamagedFilesBecomeClipsOnTheirFileDateInSilence) {
    const TempFolder root;
    std::string noise(20'000, '\0');
    // The generator has its default seed, so the bytes are the same in every run.
    std::ranges::generate(noise, std::minstd_rand());
    const std::string jpeg = readFile(writePhoto(root / "whole.jpg", {.captured = "2024:05:01 10:20:30"}));
    const std::string movie = readFile(writeMovie(root / "whole.mp4", {.created = "2024-05-01T10:20:30Z"}));
    // Several entries put a genuine signature before the noise, so that a reader picks the format
    // and meets the damage further in.
    const std::pair<const char*, std::string> files[] = {
        {"empty.jpg", ""},
        {"empty.mov", ""},
        {"cut.jpg", jpeg.substr(0, 30)},
        {"cut.mp4", movie.substr(0, movie.size() / 2)},
        {"noise.heic", movie.substr(0, 8) + "heic" + noise},
        {"noise.png", "\x89PNG\r\n\x1a\n" + noise},
        {"noise.arw", std::string("II*\0\x08\0\0\0", 8) + noise},
        {"noise.raf", "FUJIFILMCCD-RAW " + noise},
        {"noise.mts", noise},
        {"noise.mp3", noise},
        {"noise.wav", "RIFF" + noise},
    };
    // Captures the process's error stream, so messages printed by the media libraries count too.
    testing::internal::CaptureStderr();
    for (const auto& [name, content] : files) {
        const MediaClip clip = inspectClip(dated(writeFile(root / name, content)), root.path());
        EXPECT_EQ(std::tuple(clip.recorded, clip.dateSource, clip.bytes),
                  std::tuple(fileDate, fileDateSource, std::ssize(content)))
            << name;
    }
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

TEST(InspectClip, ANameOrAPlaylistNeverLeadsToOtherFiles) {
    const TempFolder root;
    for (int frame = 0; frame < 25; ++frame)
        writePhoto(root / ("frame" + std::to_string(frame) + ".jpg"));
    // Read as an FFmpeg sequence pattern, this name would match the 25 frames above, one second at
    // the default 25 frames per second.
    EXPECT_LT(inspectClip(writeFile(root / "frame%d.jpg", "no picture"), root.path()).duration, 0.5);

    const Path movie = writeMovie(root / "-i concat:50%.mp4", {.model = "DJI"});
    EXPECT_EQ(inspectClip(movie, root.path()).cameraHint, "Drone");
    EXPECT_EQ(inspectClip(movie, root.path(), std::nullopt).duration, 1);

    std::filesystem::copy(movie, root / "other.mp4");
    // A reader that goes by content would take this for an HLS playlist and open other.mp4. A
    // duration of 0 shows that neither the listed 9 seconds nor the other file was used.
    const Path playlist = writeFile(root / "list.mp4", "#EXTM3U\n#EXT-X-TARGETDURATION:9\n#EXTINF:9,\n" +
                                                           (root / "other.mp4").native() + "\n#EXT-X-ENDLIST\n");
    EXPECT_EQ(inspectClip(playlist, root.path(), std::nullopt).duration, 0);
}

} // namespace
} // namespace velmora::test
