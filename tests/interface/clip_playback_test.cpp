/*
 * Tests ClipPlayback, which turns a clip into a player, an image or a sentence saying why there is
 * neither, and the MediaPlayer beneath it. Loading is asynchronous: load() starts it and waits
 * until the loading flag falls, after which player, image and message can be read. Pictures arrive
 * later still, so shows() polls for them. The test video lasts three seconds, and its first
 * quarter is red, green and blue in turn, which lets a color stand for a position.
 */
#include "interface/preview/clip_playback.h"
#include "support/test_card.h"
#include "support/testing.h"

#include <thread>

namespace velmora::test {
namespace {

class Playback : public testing::Test {
protected:
    static MediaClip clipAt(const Path& file) { return {.url = file, .relativePath = fileName(file)}; }

    // The message must be there as soon as the call returns, before any waiting.
    void load(const Path& file) {
        playback.load(clipAt(file));
        EXPECT_EQ(*playback.message, "Loading preview…");
        EXPECT_TRUE(waitUntil([&] { return !*playback.loading; }));
    }

    bool shows(const std::string& expected) {
        return waitUntil([&] {
            return *playback.player && quarters((*playback.player)->picture({160, 160})) == expected;
        });
    }

    // Members are destroyed in reverse order, so playback lets go of its files before the folder
    // is removed. Keep card first.
    const TempFolder card;
    ClipPlayback playback;
};

TEST_F(Playback, AVideoWaitsAtItsStartThenPlaysPausesAndScrubs) {
    // The name holds a space, #, % and a byte that is not valid UTF-8. It survives only if the
    // path is neither read as a URL nor converted to text on its way to the player.
    load(writeTestCardVideo(card / "C0001 #1 100% \xff.MP4"));
    ASSERT_TRUE(shows("R..."));
    const auto player = *playback.player;
    EXPECT_EQ(*playback.message, "");
    EXPECT_FALSE(player->playing());
    // The duration becomes known some time after the first picture; 2.9 leaves room for a video
    // slightly under three seconds.
    ASSERT_TRUE(waitUntil([&] { return player->duration() > Seconds(2.9); }));

    player->seek(Seconds(1.5));
    EXPECT_TRUE(shows("G..."));
    EXPECT_FALSE(player->playing());

    player->play();
    EXPECT_TRUE(player->playing());
    player->pause();
    EXPECT_FALSE(player->playing());

    player->play();
    // Nobody pauses here: the player has to stop by itself at the end, keep the last picture and
    // still accept the seek that follows.
    EXPECT_TRUE(waitUntil([&] { return !player->playing(); }));
    EXPECT_TRUE(shows("B..."));

    player->seek(Seconds(0.5));
    EXPECT_TRUE(shows("R..."));
}

TEST_F(Playback, ASeekIsNotLostWhileTheFileOpensOrTheMainThreadIsBusy) {
    MediaPlayer player(writeTestCardVideo(card / "C0001.MP4"));
    // The file is still being opened, so the player has to remember the position and apply it
    // later.
    player.seek(Seconds(1.5));
    EXPECT_TRUE(waitUntil([&] { return quarters(player.picture({160, 160})) == "G..."; }));

    // The stall that follows keeps this thread from handling events, so whatever arrives meanwhile
    // must still take effect afterwards.
    player.seek(Seconds(2.5));
    std::this_thread::sleep_for(std::chrono::seconds(1)); // The stall itself, not a wait.
    EXPECT_TRUE(waitUntil([&] { return quarters(player.picture({160, 160})) == "B..."; }));
}

TEST_F(Playback, VideosPlayUprightInTheFormatsOfCameras) {
    load(writeTurnedCopy(writeTestCardVideo(card / "level.mp4"), card / "portrait.mp4"));
    // Red moves from the first to the third quarter; a player that ignored the turn stored in the
    // file would show "R...".
    EXPECT_TRUE(shows("..R."));
    // Half a second is enough for these formats, because only the opening red is checked.
    load(writeTestCardVideo(card / "00001.MTS", {"-c:v", "libx264", "-t", "0.5"}));
    EXPECT_TRUE(shows("R..."));
    load(writeTestCardVideo(card / "ten bits.mp4", {"-pix_fmt", "yuv422p10le", "-t", "0.5"}));
    EXPECT_TRUE(shows("R..."));
}

TEST_F(Playback, AudioPlaysWithoutAPicture) {
    load(writeTestCardVideo(card / "voice.wav", {"-vn"}));
    ASSERT_TRUE(*playback.player);
    EXPECT_TRUE(*playback.audioOnly);
    const auto player = *playback.player;
    ASSERT_TRUE(waitUntil([&] { return player->duration() > Seconds(2.9); }));

    player->play();
    EXPECT_TRUE(waitUntil([&] { return player->position() > Seconds(0.1); }));

    playback.load(std::nullopt);
    // The copy held here keeps the player alive, so it falls silent only if the load pauses it;
    // dropping the reference would not do.
    EXPECT_FALSE(player->playing());
    EXPECT_FALSE(*playback.player || *playback.audioOnly);
    EXPECT_EQ(*playback.message, "Select a clip to preview it.");
}

TEST_F(Playback, SaysWhyThereIsNoPreview) {
    const QString photo = "This photo cannot be previewed here. Open it in its default app.";
    const QString clip = "This clip cannot be played here. Open it in its default app.";
    const std::string noise(5000, 'x');
    const std::pair<Path, QString> cases[] = {
        {card / "gone.jpg", photo},
        {writeFile(card / "noise.arw", noise), photo},
        {card / "gone.mp4", clip},
        {writeFile(card / "noise.mov", noise), clip},
        {writeFile(card / "noise.flac", noise), clip},
    };
    for (const auto& [file, message] : cases) {
        load(file);
        EXPECT_TRUE(!*playback.player && playback.image->isNull()) << file;
        // Stopping must not replace the reason with another message.
        playback.stop();
        EXPECT_EQ(*playback.message, message) << file;
    }
}

TEST_F(Playback, APlayerThatFailsIsTakenAway) {
    for (const Path& file : {card / "gone.mp4", writeFile(card / "noise.mp4", std::string(5000, '\1'))}) {
        const MediaPlayer player(file);
        // A missing file and an unreadable one are both reported through the flag, some time after
        // construction, and not by an exception.
        EXPECT_TRUE(waitUntil([&] { return *player.failed; })) << file;
    }

    load(writeTestCardVideo(card / "C0001.MP4"));
    ASSERT_TRUE(*playback.player);
    (*playback.player)->failed = true;
    // The message is empty after a successful load, so any text means that the failure set by hand
    // was noticed.
    EXPECT_TRUE(waitUntil([&] { return !playback.message->isEmpty(); }));
    EXPECT_EQ(*playback.message, "Playback is unavailable. Open this clip in its default app.");
    EXPECT_FALSE(*playback.player);
}

TEST_F(Playback, OnlyTheLatestLoadIsShown) {
    const Path video = writeTestCardVideo(card / "C0001.MP4");
    bool everHadAPlayer = false;
    // Watches each change, because a player that appeared briefly and was replaced would escape a
    // check at the end. The subscription has to be kept for as long as it should report.
    const auto watch = playback.player.subscribe([&](const auto& player) { everHadAPlayer |= player != nullptr; });

    playback.load(clipAt(video));
    load(writeTestCard(card / "DSC0001.JPG", {3000, 2000}));

    EXPECT_EQ(quarters(*playback.image), "R...");
    EXPECT_FALSE(everHadAPlayer);
}

} // namespace
} // namespace velmora::test
