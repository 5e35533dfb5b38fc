/*
 * Exercises the cache that hands out still images of media clips: the moments at which a video is
 * sampled, reuse of earlier stills, retry after failure, eviction and the choice of decoder. Each
 * test that needs media writes it into a temporary folder, asks the cache for a clip's start or
 * end still, and tells the two apart by the colour that `quarters` reports. Changing or deleting
 * the file between calls shows whether an answer came from memory or from disk.
 */
#include "interface/preview/thumbnail_cache.h"
#include "support/test_card.h"
#include "support/testing.h"

#include <cmath>

namespace velmora::test {
namespace {

MediaClip clipAt(const Path& file, double duration = 0) {
    return {.url = file, .relativePath = fileName(file), .duration = duration};
}

TEST(ThumbnailCache, TakesStillsJustInsideEitherEnd) {
    // A 10 s clip is sampled 0.2 s in and 0.3 s before its end, at 9.7. At 0.3 s long the start
    // falls back to the middle, 0.15, and the end stops at 0 instead of going negative. An unknown
    // length (NAN) must still give usable times.
    const struct { double duration, start, end; } cases[] = {{10, 0.2, 9.7}, {0.3, 0.15, 0}, {0, 0, 0}, {NAN, 0.2, 0}};
    for (const auto& [duration, start, end] : cases) {
        EXPECT_DOUBLE_EQ(stillTime(duration, false), start) << duration;
        EXPECT_DOUBLE_EQ(stillTime(duration, true), end) << duration;
    }
}

TEST(ThumbnailCache, KeepsEachEndWithoutReadingTheFileAgain) {
    const TempFolder card;
    const MediaClip clip = clipAt(writeTestCardVideo(card / "C0001.MP4"), 3);
    ThumbnailCache cache;
    cache.image(clip, false);
    cache.image(clip, true);
    // With the file gone, the stills below can only come from memory.
    removeFile(clip.url);

    EXPECT_EQ(quarters(cache.image(clip, false)), "R...");
    EXPECT_EQ(quarters(cache.image(clip, true)), "B...");

    MediaClip onTheNextCard = clip;
    // Same path, recorded a day later: cameras reuse file names, so the path alone must not find
    // the old still.
    onTheNextCard.recorded = addSeconds(clip.recorded, 86400);
    EXPECT_TRUE(cache.image(onTheNextCard, false).isNull());
}

TEST(ThumbnailCache, TriesAgainAfterAFailure) {
    const TempFolder card;
    const MediaClip clip = clipAt(writeFile(card / "DSC0001.JPG", "still being written"));
    ThumbnailCache cache;
    EXPECT_TRUE(cache.image(clip, false).isNull());

    writeTestCard(clip.url);
    EXPECT_EQ(quarters(cache.image(clip, false)), "R...");
}

TEST(ThumbnailCache, DropsTheStillUsedLongestAgo) {
    const TempFolder card;
    const auto clip = [&](int number) { return clipAt(card / (std::to_string(number) + ".png")); };
    ThumbnailCache cache;
    // The loop asks for 161 clips and touches clip 0 again after each one. When the last still
    // pushes the cache over its limit, clip 1 has therefore waited longest. Clip 2 surviving shows
    // that just one was dropped.
    for (int number = 0; number <= 160; ++number) {
        writeTestCard(clip(number).url, {8, 8});
        cache.image(clip(number), false);
        cache.image(clip(0), false);
    }
    EXPECT_FALSE(cache.cached(clip(0), false).isNull());
    EXPECT_TRUE(cache.cached(clip(1), false).isNull());
    EXPECT_FALSE(cache.cached(clip(2), false).isNull());
}

TEST(ThumbnailCache, AsksFFmpegForVideosAlone) {
    const TempFolder card;
    writeTestCardVideo(card / "part.mp4", {"-g", "1", "-an"});
    // Only the program follows a list of files, so a picture of this one can only have come from there.
    const std::string list = "ffconcat version 1.0\nfile part.mp4\n";
    ThumbnailCache cache;

    const QImage still = cache.image(clipAt(writeFile(card / "list.mov", list), 3), false);
    EXPECT_EQ(still.size(), QSize(720, 405));
    EXPECT_EQ(quarters(still), "R...");
    // The same text under an audio name gives no picture, so the file name decides whether the
    // program is run.
    EXPECT_TRUE(cache.image(clipAt(writeFile(card / "list.wav", list), 3), false).isNull());
}

} // namespace
} // namespace velmora::test
