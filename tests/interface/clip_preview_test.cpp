/*
 * Tests the preview tile, which shows a still of a clip or a symbol in its place, and PreviewTask,
 * which runs work on a background lane and delivers the answer. A tile is put into a View, given a
 * size through Screen and then polled until loaded() is true, which also holds when no still could
 * be made. The last test controls the timing itself, with a promise that holds the lane's threads.
 */
#include "interface/preview/clip_preview.h"
#include "support/gui/screen.h"
#include "support/test_card.h"
#include "widgets/kit.h"

#include <future>

namespace velmora::test {
namespace {

using testing::ElementsAre;

// Three seconds is the real length of the test video, whose last second is blue in the first
// quarter.
MediaClip clipAt(const Path& file) {
    return {.url = file, .relativePath = fileName(file), .duration = 3};
}

TEST(ClipPreview, ShowsTheStillOfItsEndInAWideTile) {
    const TempFolder card;
    ClipPreview& tile = clipPreview(clipAt(writeTestCardVideo(card / "<b>R&D.MP4")), true);
    View view;
    view.setContent(tile);
    const Screen screen(view, {320, 400});

    ASSERT_TRUE(waitUntil([&] { return tile.loaded(); }));
    // The width decides: 320 × 9 / 16 = 180, although the window offers a height of 400.
    EXPECT_EQ(tile.size(), QSize(320, 180));
    EXPECT_EQ(quarters(tile.grab().toImage()), "B...");
    EXPECT_TRUE(screen.shows("Last clip preview: <b>R&D.MP4"));
    EXPECT_FALSE(screen.shows("In progress") || screen.shows("Preview unavailable"));
}

TEST(ClipPreview, FallsBackToTheSymbolOfTheKind) {
    const TempFolder card;
    const struct {
        Path file;
        Symbol symbol;
        bool compact;
    } cases[] = {
        {writeFile(card / "corrupt.jpg", "?"), "photo", false},
        {card / "gone.mp4", "video.slash", false},
        {card / "voice.wav", "waveform", true},
    };
    for (const auto& [file, symbol, compact] : cases) {
        SCOPED_TRACE(file);
        ClipPreview& tile = clipPreview(clipAt(file), false, compact);
        View view;
        view.setContent(tile);
        const Screen screen(view, {320, 180});

        ASSERT_TRUE(waitUntil([&] { return tile.loaded(); }));
        const auto symbols = tile.findChildren<QWidget*>();
        EXPECT_TRUE(std::ranges::any_of(symbols, [expected = symbol](QWidget* widget) {
            const auto* shown = dynamic_cast<SymbolView*>(widget);
            // The symbol must be visible, since a tile may also hold hidden ones.
            return shown && shown->isVisible() && shown->symbol() == expected;
        }));
        EXPECT_EQ(screen.shows("Preview unavailable"), !compact);
    }
}

TEST(ClipPreview, ANewClipClearsTheOldStillAtOnce) {
    const TempFolder card;
    MediaClip clip = clipAt(writeTestCard(card / "first.png"));
    // The tile is given a function instead of a clip and asks it again at each refresh, so
    // assigning to clip changes what it shows. clip must therefore outlive the view.
    ClipPreview& tile = clipPreview([&] { return clip; });
    View view;
    view.setContent(tile);
    const Screen screen(view, {320, 180});
    ASSERT_TRUE(waitUntil([&] { return tile.loaded(); }));

    clip = clipAt(card / "gone.png");
    view.refreshNow();
    // Checked without waiting: until the new answer arrives, the old picture must not stand under
    // the new clip's name.
    EXPECT_FALSE(tile.loaded());
    EXPECT_TRUE(tile.picture().isNull());

    clip = clipAt(card / "first.png");
    view.refreshNow();
    EXPECT_EQ(quarters(tile.picture()), "R...") << "a still in the cache needs no waiting";
}

TEST(PreviewTask, AnAnswerThatComesLateIsDropped) {
    std::vector<std::string> delivered;
    // Appends without a lock while this thread reads the list, so answers have to be delivered on
    // this thread.
    const auto deliver = [&](const std::string& answer) { delivered.push_back(answer); };
    std::promise<void> release;
    const auto begun = std::make_shared<std::atomic<int>>();
    // The work owns the counter and a shared future, so it can outlast the test's own variables.
    // Should the test return early, the destroyed promise ends the wait as well.
    const auto slow = [begun, released = release.get_future().share()] {
        ++*begun;
        released.wait();
        return std::string("late");
    };
    // These two hold both threads of the lane.
    PreviewTask replaced(PreviewTask::Lane::playback);
    auto closed = std::make_unique<PreviewTask>(PreviewTask::Lane::playback);
    replaced.start(slow, deliver);
    closed->start(slow, deliver);
    EXPECT_TRUE(waitUntil([&] { return *begun == 2; }));

    // One running answer loses its task here, the other is superseded by the next start. That
    // third slow job cannot begin, as no thread is free, and is itself replaced by "current".
    closed.reset();
    replaced.start(slow, deliver);
    replaced.start([] { return std::string("current"); }, deliver);
    release.set_value();

    ASSERT_TRUE(waitUntil([&] { return std::ranges::count(delivered, "current") > 0; }));
    // The late answers may still be on their way when "current" arrives; without this pause the
    // check could pass too early.
    settle();
    EXPECT_THAT(delivered, ElementsAre("current"));
    EXPECT_EQ(*begun, 2) << "work that was replaced before it began is skipped";
}

} // namespace
} // namespace velmora::test
