/*
 * Tests the clip browser from its filter up to the whole view: selection, detail, inclusion,
 * locking, playback and lazily made tiles. The view tests put a shoot into the model, open the
 * browser on that shoot's ID and act through Screen by visible or accessible names. Results are
 * read back in two places, the texts on the screen and the included flags in the model, because
 * either could change without the other. Selection, filter and the clip in the detail are separate
 * states, and several tests check that changing one leaves the others alone.
 */
#include "interface/browser/clip_browser_view.h"
#include "interface/preview/native_clip_player.h"
#include "interface/preview/picture_box.h"
#include "interface/preview/thumbnail_cache.h"
#include "support/fake_desktop.h"
#include "support/gui/screen.h"
#include "support/model/model_fixture.h"
#include "support/test_card.h"
#include "widgets/lazy_list.h"

#include <QAbstractButton>

namespace velmora::test {
namespace {

using testing::IsSupersetOf;

TEST(ClipFilter, KeepsWhatPassesBothTheSearchAndTheFilter) {
    // The two accented names differ in form: one has the single character é, the other an e
    // followed by a combining accent.
    const std::vector<MediaClip> clips{
        {.relativePath = "DCIM/100MSDCF/C0001.MP4"},
        {.relativePath = "DCIM/100MSDCF/Caf\u00e9.JPG", .included = false},
        {.relativePath = "AUDIO/cafe\u0301 tour.WAV"},
        {.relativePath = "SUB/cafe.MP4"},
    };
    // The numbers are indices into clips. CAFÉ finds both forms of the accent in either case,
    // while plain "cafe" finds only the unaccented name, although the decomposed one begins with
    // the same four letters. A space is searched for as typed, and the MP4 under SUB counts as a
    // camera proxy, not as a video.
    const std::pair<ClipFilter, std::vector<size_t>> cases[] = {
        {{}, {0, 1, 2, 3}},
        {{"c0001"}, {0}},
        {{"100msdcf"}, {0, 1}},
        {{"CAF\u00c9"}, {1, 2}},
        {{"cafe"}, {3}},
        {{" "}, {2}},
        {{"", "Included"}, {0, 2, 3}},
        {{"", "Excluded"}, {1}},
        {{"", "Video"}, {0}},
        {{"", "Camera proxy"}, {3}},
        {{"caf", "Audio"}, {2}},
        {{"c0001", "Photo"}, {}},
    };
    for (const auto& [filter, expected] : cases)
        EXPECT_EQ(filter.apply(clips), expected) << filter.search.toStdString() << " in " << filter.name.toStdString();
}

TEST(ClipPlayer, LabelsTimesAsAClockDoes) {
    // Fractions are cut off, not rounded: 7.9 seconds is still 0:07.
    EXPECT_EQ(playTimeLabel(Seconds(7.9)), "0:07");
    EXPECT_EQ(playTimeLabel(Seconds(750)), "12:30");
    // 3723 = 3600 + 2 × 60 + 3. Minutes get a leading zero only when an hour stands before them.
    EXPECT_EQ(playTimeLabel(Seconds(3723)), "1:02:03");
}

class ClipBrowser : public testing::Test, protected ModelFixture {
protected:
    // The shoot must be in the model before the view is built, because the view receives only its
    // ID.
    Screen open(const ShootGroup& shoot) {
        review({shoot});
        model->showClipBrowser = true;
        return Screen(browser.emplace(*model, shoot.id));
    }

    // The ampersand matters: Qt takes one in a button's text as a shortcut mark, and the name must
    // still appear whole.
    Screen openMixedShoot() { return open(makeShoot("1 Elm Road", {"A.JPG", "B.JPG", "C.WAV", "D&E.WAV"})); }

    // One sign per clip in stored order, so "++--" means that the last two are excluded.
    std::string flags() const {
        std::string all;
        for (const MediaClip& clip : shootAt(0).clips)
            all += clip.included ? '+' : '-';
        return all;
    }

    std::optional<ClipBrowserView> browser;
};

TEST_F(ClipBrowser, ClicksSelectAndTheDetailFollows) {
    const FakeDesktop desktop;
    const Screen screen = openMixedShoot();
    EXPECT_THAT(screen.texts(), IsSupersetOf({"1 Elm Road", "4 of 4 included", "1 selected", "DCIM/A.JPG"}));

    screen.click("Preview D&E.WAV", Qt::ControlModifier);
    EXPECT_THAT(screen.texts(), IsSupersetOf({"2 selected", "DCIM/D&E.WAV", "Duration: 10.0 seconds"}));
    // A.JPG was selected from the start, so this click removes it, 2 to 1. The detail still moves
    // to it, because it follows the last click and not the selection.
    screen.click("Preview A.JPG", Qt::ControlModifier);
    EXPECT_THAT(screen.texts(), IsSupersetOf({"1 selected", "DCIM/A.JPG"}));
    screen.click("Preview B.JPG");
    EXPECT_THAT(screen.texts(), IsSupersetOf({"1 selected", "DCIM/B.JPG"}));
    EXPECT_TRUE(
        waitUntil([&] { return screen.shows("This photo cannot be previewed here. Open it in its default app."); }));

    screen.click("Clear selection");
    // Clearing the selection leaves the detail in place, and the default app below opens that
    // clip.
    EXPECT_THAT(screen.texts(), IsSupersetOf({"0 selected", "DCIM/B.JPG"}));
    for (const char* name : {"Clear selection", "include-selected", "exclude-selected"})
        EXPECT_FALSE(screen.enabled(name)) << name;

    screen.click("Open in default app");
    EXPECT_TRUE(desktop.opens(card / "DCIM/B.JPG"));
}

TEST_F(ClipBrowser, ASelectionReachesClipsThatTheFilterHides) {
    const Screen screen = openMixedShoot();
    screen.choose("Show", "Audio");
    // Replaces the initial selection of A.JPG with the two audio clips; added to it, the count
    // below would be 3.
    screen.click("Select shown");
    screen.type("clip-search", "nothing");
    EXPECT_TRUE(screen.shows("No clips match this filter. Try another media type or filename."));
    EXPECT_FALSE(screen.enabled("Select shown"));

    // No tile is shown at this point, yet both selected clips must change.
    screen.click("exclude-selected");
    EXPECT_EQ(flags(), "++--");
    EXPECT_THAT(screen.texts(), IsSupersetOf({"2 of 4 included", "2 selected", "DCIM/A.JPG"}));
    screen.click("include-selected");
    EXPECT_EQ(flags(), "++++");
}

TEST_F(ClipBrowser, ATileLeavesWhenItNoLongerPassesTheFilter) {
    const Screen screen = openMixedShoot();
    screen.choose("Show", "Included");

    screen.click("Include A.JPG");
    EXPECT_EQ(flags(), "-+++");
    EXPECT_FALSE(screen.shows("Preview A.JPG"));
    EXPECT_TRUE(screen.checked("Include B.JPG"));
    // The tile is gone, but its clip stays selected and in the detail, which now says that it is
    // excluded.
    EXPECT_THAT(screen.texts(), IsSupersetOf({"1 selected", "Excluded from this shoot"}));
}

TEST_F(ClipBrowser, ALockedShootCanBeBrowsedButNotChanged) {
    const Screen screen = openMixedShoot();
    const auto edit = [this](const std::function<void(ShootGroup&)>& change) {
        model->editShoot(shootAt(0).id, change);
    };
    // Three separate reasons to lock: a running scan, a finished import and a queued job. Each
    // entry can also undo its lock, so that the next round starts unlocked.
    const std::function<void(bool)> locks[] = {
        [&](bool on) { model->scanning = on; },
        [&](bool on) { edit([on](ShootGroup& shoot) { shoot.imported = on; }); },
        [&](bool on) {
            edit([on](ShootGroup& shoot) { shoot.queuedJobID = on ? std::optional(newUuid()) : std::nullopt; });
        },
    };
    for (const auto& lock : locks) {
        // Fetched before the lock and clicked directly after it, while the button may still look
        // enabled. The action itself therefore has to check the lock; disabling the button at the
        // next refresh comes too late.
        auto& notYetRefreshed = screen.find<QAbstractButton>("exclude-selected");
        lock(true);
        notYetRefreshed.click();
        screen.click("Include B.JPG");
        // Looking at clips stays possible while locked, so the detail must follow this click.
        screen.click("Preview B.JPG");

        EXPECT_EQ(flags(), "++++");
        EXPECT_THAT(screen.texts(), IsSupersetOf({"Import choices are locked for this shoot.", "DCIM/B.JPG"}));
        EXPECT_FALSE(screen.shows("exclude-selected") || screen.enabled("Include B.JPG"));
        lock(false);
    }
}

TEST_F(ClipBrowser, OutlivesItsShoot) {
    const Screen screen = openMixedShoot();
    review({});

    EXPECT_THAT(screen.texts(), IsSupersetOf({"Review this shoot", "0 of 0 included"}));
    EXPECT_FALSE(screen.shows("Open in default app") || screen.shows("Preview A.JPG"));
    // The button still exists without a shoot. Nothing is expected of the click except that it
    // does no harm, since the ID no longer leads to a shoot.
    screen.click("exclude-selected");
}

TEST_F(ClipBrowser, PlaysPausesAndScrubsUntilEscapeClosesIt) {
    ShootGroup shoot = makeShoot("1 Elm Road", {});
    shoot.clips.push_back({.url = writeTestCardVideo(card / "C0001.MP4"), .relativePath = "C0001.MP4"});
    const Screen screen = open(shoot);
    // Picture and duration arrive asynchronously, so all three conditions are polled together. The
    // letters name the colors in the quarters of the picture; the first goes from red through
    // green to blue during the three seconds.
    const auto shows = [&](const std::string& expected) {
        return waitUntil([&] {
            return screen.shows("player-screen") && screen.shows("0:03") &&
                   quarters(screen.find<PictureBox>("player-screen").picture()) == expected;
        });
    };
    ASSERT_TRUE(shows("R..."));

    // A click lands in the middle of the bar, about 1.5 of 3 seconds: the green part, labeled
    // 0:01.
    screen.click("scrubber");
    EXPECT_TRUE(shows("G..."));
    screen.click("Preview C0001.MP4");
    // Loading the clip again would put the position back to 0:00.
    EXPECT_TRUE(screen.shows("0:01")) << "the clip in view is not loaded again";
    screen.click("Play");
    EXPECT_TRUE(shows("B..."));

    screen.press(Qt::Key_Escape);
    EXPECT_FALSE(*model->showClipBrowser);
    EXPECT_FALSE(screen.shows("play-pause"));
    for (const auto& descriptor : std::filesystem::directory_iterator("/proc/self/fd")) {
        std::error_code closedMeanwhile;
        // The listing has a descriptor of its own and others may close meanwhile, so a link that
        // cannot be read is skipped through the error code instead of throwing.
        if (std::filesystem::read_symlink(descriptor, closedMeanwhile) == shoot.clips[0].url)
            ADD_FAILURE() << "an open file would keep the card from being ejected";
    }
}

TEST_F(ClipBrowser, MakesTilesAndStillsOnlyForTheRowsInView) {
    ShootGroup shoot{.name = "1 Elm Road"};
    const std::string photo = readFile(writeTestCard(card / "photo.png", {16, 9}));
    for (int number = 0; number < 90; ++number) {
        const Path file = writeFile(card / (std::to_string(number) + ".png"), photo);
        shoot.clips.push_back({.url = file, .relativePath = fileName(file)});
    }
    // Asks the cache without starting any work, so the check cannot create the still that it looks
    // for.
    const auto hasStill = [&](size_t number) {
        return !ThumbnailCache::shared().cached(shoot.clips[number], false).isNull();
    };
    const Screen screen = open(shoot);
    const auto top = [&](const QString& name) { return screen.find("Preview " + name).mapTo(&*browser, QPoint()).y(); };
    // Tiles 0 and 2 share a row and 3 begins the next, so there are three columns and 90 clips
    // fill 30 rows.
    EXPECT_EQ(top("0.png"), top("2.png"));
    EXPECT_LT(top("2.png"), top("3.png"));
    ASSERT_TRUE(waitUntil([&] { return hasStill(5); }));

    screen.scrollToEnd("clip-grid");
    ASSERT_TRUE(waitUntil([&] { return hasStill(89); }));
    EXPECT_LE(screen.find<LazyList>("clip-grid").madeCount(), 12);
    // Clips 20 and 45 lie in rows that the jump to the end passes over; a still for either would
    // mean work for tiles never in view.
    EXPECT_FALSE(hasStill(20) || hasStill(45));
}

} // namespace
} // namespace velmora::test
