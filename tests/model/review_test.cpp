/*
 * Exercises the review step between reading a card and approving jobs: regrouping clips, naming
 * shoots after bookings, asking Codex for a suggestion, summaries, the shoot offered first and the
 * choice of folders. Tests load shoots with review, act through the model's methods and read its
 * public values back. State carries on from step to step within a test, so later expectations rest
 * on earlier ones, and the order of calls matters.
 */
#include "model_test.h"

namespace velmora::test {
namespace {

using namespace testing;
using namespace std::chrono_literals;

class Review : public ModelTest {
protected:
    /// "AB|C" for two shoots.
    std::string layout() const {
        QStringList shoots;
        for (const ShootGroup& shoot : *model->groups) {
            // Added before its clips, so a shoot without any would still show up as an empty place
            // between bars.
            shoots.emplace_back();
            for (const MediaClip& clip : shoot.clips)
                shoots.back() += pathText(clip.url.stem());
        }
        return shoots.join('|').toStdString();
    }

    QString clipID(const std::string& stem) const { return pathText(card / "DCIM" / (stem + ".MP4")); }

    void installCodex(const std::string& commands) const { writeScript(codexHome_.path() / "bin/codex", commands); }

    // The request runs in the background and its message is final only once aiBusy has dropped,
    // hence the wait before reading.
    QString answerOfCodex() {
        model->askAI();
        EXPECT_TRUE(waitUntil([&] { return !*model->aiBusy; }));
        return *model->aiMessage;
    }

private:
    const ScopedRemoval codexHome_{homeFolder() / ".npm-global"};
};

TEST_F(Review, SplitsCombinesAndMovesInTimeOrder) {
    ShootGroup first = makeShoot("First", {"A.MP4", "B.MP4", "C.MP4"});
    first.camera = "Drone";
    first.bookingID = "booking";
    review({first, makeShoot("Second", {"X.MP4"}, shootMorning + 1min)});

    // Three calls that must change nothing: splitting at a shoot's first clip, splitting a shoot
    // of one clip, and moving a clip into the shoot it is already in.
    model->split(clipID("A"));
    model->split(clipID("X"));
    model->moveClip(clipID("A"), first.id);
    EXPECT_EQ(layout(), "ABC|X");

    model->split(clipID("B"));
    EXPECT_EQ(layout(), "A|BC|X");
    // The split-off part keeps the camera but neither name nor booking, which belong to the first
    // part. Id and clips are compared with themselves, so only the remaining fields are tested.
    EXPECT_EQ(shootAt(1), (ShootGroup{.id = shootAt(1).id, .clips = shootAt(1).clips, .camera = "Drone"}));

    model->select(shootAt(1).id);
    model->mergeNext();
    EXPECT_EQ(layout(), "A|BXC") << "at equal times the selected shoot's clip is first";
    // The selected shoot is now the last one, so there is nothing to merge with and the call does
    // nothing.
    model->mergeNext();
    model->moveClip(clipID("X"), first.id);
    EXPECT_EQ(layout(), "AX|BC");

    model->select(first.id);
    // Kept by id, because the index changes once the first shoot is empty and disappears.
    const Uuid second = shootAt(1).id;
    model->moveClip(clipID("X"), shootAt(1).id);
    // Takes the last clip out of the selected shoot. That shoot vanishes, and the selection moves
    // to the one that received the clip.
    model->moveClip(clipID("A"), shootAt(1).id);
    EXPECT_EQ(layout(), "ABXC");
    EXPECT_EQ(*model->selectedID, second);
}

TEST_F(Review, LeavesLockedShootsAlone) {
    // A shoot is locked in either of two ways, being imported or having a queued job; each pass
    // sets just one of them.
    for (const bool imported : {false, true}) {
        review({makeShoot("", {"A.MP4"}), makeShoot("", {"B.MP4", "C.MP4"}), makeShoot("", {"D.MP4"})});
        model->editShoot(shootAt(1).id, [&](ShootGroup& shoot) {
            shoot.imported = imported;
            shoot.queuedJobID = imported ? std::nullopt : std::optional(newUuid());
        });
        // Taken after the lock is set, so any later difference comes from the calls below.
        const auto before = *model->groups;

        // The first two calls reach for the locked shoot from its neighbour; the rest start from
        // the locked shoot itself.
        model->mergeNext();
        model->moveClip(clipID("A"), shootAt(1).id);
        model->select(shootAt(1).id);
        model->split(clipID("C"));
        model->mergeNext();
        model->moveClip(clipID("B"), shootAt(0).id);
        model->applyBooking({.id = "1", .title = "Harbour"});
        EXPECT_EQ(*model->groups, before);
    }
}

TEST_F(Review, TheClockOffsetMovesTheCalendarDayAndTheShootKey) {
    review({makeShoot(" Harbour House ", {"A.MP4"}, shootMorning + 13h + 30min)});
    model->suggestedBookingID = "old";
    // An hour more moves the clip from 13 h 30 min to 14 h 30 min after shootMorning, which the
    // key below gives as 2025-03-05. The spaces around the name do not get into the key.
    model->updateClock(60);
    EXPECT_EQ(*model->calendar.day, shootMorning + 14h + 30min);
    EXPECT_EQ(model->shootKey(shootAt(0)), pathText(projects / "Harbour House|2025-03-05"));
    // A suggestion made for the old time no longer fits, so changing the clock drops it.
    EXPECT_FALSE(*model->suggestedBookingID);

    model->applyBooking({.id = "event:1.0", .title = "Pier"});
    // Once a booking is set, its id takes the place of the date in the key.
    EXPECT_EQ(model->shootKey(shootAt(0)), pathText(projects / "Pier|event:1.0"));

    // Offsets are held within 10080 minutes, seven days, either way. NaN comes after the lower
    // limit, so its result of 10080 is newly stored and not left over from the call before.
    for (const auto& [asked, stored] : {std::pair(2e4, 10080), {-2e4, -10080}, {std::nan(""), 10080}}) {
        model->updateClock(asked);
        EXPECT_EQ(*model->clockMinutes, stored);
    }
}

TEST_F(Review, ABookingNamesTheShootAfterItsRememberedProjectOrItsTitle) {
    createFolders(projects / "Kept");
    model->refreshProjects();
    // One remembered project exists on disk and the other does not, which separates the first two
    // cases.
    Prefs::store().set(Prefs::Key::bookingProjects, SettingsStore::TextMap{{"known", "Kept"}, {"stale", "Gone"}});
    review({makeShoot("", {"A.MP4"})});

    // A remembered project wins over the title if it still exists. Otherwise the title is cleaned:
    // slash, colon, tab and line break become spaces and the ends are trimmed, so "St: Flat" keeps
    // two spaces and "/:/" ends up empty. A title equal to an existing project's name selects that
    // project.
    const std::tuple<QString, QString, QString, bool> cases[] = {
        {"known", "Title", "Kept", true},
        {"stale", " 3/12 Pier St: Flat\t2\n", "3 12 Pier St  Flat 2", false},
        {"new", "Kept", "Kept", true},
        {"new", "/:/", "", false},
    };
    for (const auto& [id, title, name, existing] : cases) {
        // Set again for each case, to show that applying a booking closes the picker every time.
        model->showBookingPicker = true;
        model->applyBooking({.id = id, .title = title});
        EXPECT_EQ(std::tie(shootAt(0).bookingID, shootAt(0).name, shootAt(0).existing), std::tie(id, name, existing));
        EXPECT_FALSE(*model->showBookingPicker);
    }
}

TEST_F(Review, ASuggestionIsShownForTheShootItWasAskedForAndNeverApplied) {
    review({makeShoot("", {"A.MP4"}), makeShoot("", {"B.MP4"})});
    model->calendar.bookings = {{.id = "b:1.0", .title = "Harbour", .start = shootMorning, .end = shootMorning + 1h}};
    installCodex("exit 1");
    EXPECT_THAT(answerOfCodex().toStdString(),
                AllOf(StartsWith("Codex unavailable: "), EndsWith(" Choose a booking manually.")));

    // The script writes its answer to the path passed as its eighteenth argument, so adding,
    // removing or reordering arguments before that one in the model's call breaks this test.
    installCodex(R"(echo '{"event_id": "b:1.0", "explanation": "Nearest", "uncertain": true}' > "${18}")");
    EXPECT_EQ(answerOfCodex(), "Check this suggestion: Nearest");
    EXPECT_EQ(*model->suggestedBookingID, "b:1.0");
    EXPECT_FALSE(shootAt(0).bookingID);

    model->askAI();
    // The selection changes while the first question is still open. The helper's own request must
    // not start a second one, and the answer meant for the first shoot is dropped, leaving message
    // and suggestion empty.
    model->select(shootAt(1).id);
    EXPECT_EQ(answerOfCodex(), "");
    EXPECT_FALSE(*model->suggestedBookingID);
}

TEST_F(Review, SummariesFollowEveryChangeOfClipsButAreKeptOverOtherEdits) {
    review({makeShoot("", {"P.JPG", "A.MP4", "B.MP4", "S.WAV"})});
    const Uuid id = shootAt(0).id;
    const auto summary = [&] { return model->summary(shootAt(0)); };
    // Asks for the summary at each notice, before the change has landed. A cached summary is
    // thereby refreshed from the old clips at the worst moment and must still not outlive the
    // change.
    const Subscription eagerView = model->onWillChange([&] { summary(); });
    EXPECT_EQ(summary().includedBytes, 4 * shootAt(0).clips[0].bytes);
    // The pair gives positions in the clip list: A at 1 and B at 2. With the videos excluded
    // further down, P at 0 and S at 3 take over.
    EXPECT_THAT(summary().previews, Optional(FieldsAre(1, 2)));

    const auto revision = model->clipsRevision();
    model->editShoot(id, [](ShootGroup& shoot) { shoot.name = "Harbour"; });
    EXPECT_EQ(model->clipsRevision(), revision);

    model->setIncluded(id, false, &MediaClip::isVideo);
    EXPECT_EQ(summary().includedOf(MediaKind::video), 0);
    EXPECT_THAT(summary().previews, Optional(FieldsAre(0, 3)));

    model->split(clipID("B"));
    EXPECT_EQ(summary().last, shootAt(0).last());
    // Writes to the groups directly, past the model's editing methods, and the summary must still
    // notice.
    model->groups.modify([](auto& groups) { groups[0].clips[0].included = false; });
    EXPECT_EQ(summary().included, 0);
    // A shoot that is not among the model's groups can be summarised too.
    EXPECT_EQ(model->summary(makeShoot("", {"X.MP4"})).included, 1);
}

TEST_F(Review, OffersTodaysFirstOpenShootElseTheNewest) {
    const Time today = toTime(localDay(currentTime()).startOfDay());
    // Listed out of time order, so the offer has to come from the times and not from the position.
    review({makeShoot("Later today", {"A.MP4"}, today + 2h), makeShoot("Old", {"B.MP4"}),
            makeShoot("Today", {"C.MP4"}, today + 1h), makeShoot("Newer", {"D.MP4"}, shootMorning + 24h)});
    const auto offered = [&] { return model->defaultShoot() ? model->defaultShoot()->name : "nothing"; };
    EXPECT_EQ(offered(), "Today");

    model->editShoot(shootAt(2).id, [](ShootGroup& shoot) { shoot.queuedJobID = newUuid(); });
    EXPECT_EQ(offered(), "Later today");
    // Only A is not missing, so "Later today" has nothing left to import. "Today" is queued, which
    // leaves the two older shoots, and the newer one is offered.
    model->cardCheck = CardCheck{4, 3, {clipID("B"), clipID("C"), clipID("D")}};
    EXPECT_EQ(offered(), "Newer");
    Prefs::store().set(Prefs::Key::openOnOldest, true);
    EXPECT_EQ(offered(), "Old");
    model->cardCheck = CardCheck{.total = 4};
    EXPECT_EQ(offered(), "nothing");
}

TEST_F(Review, ListsProjectsAsAFileBrowserDoesAndRemembersTheFolders) {
    const Path other = folder / "Other";
    for (const char* name : {"Job 10", "Job 9", "apple", "Template copy", "My template", ".hidden", "bad\xff"})
        createFolders(other / name);
    writeFile(other / "file");
    std::filesystem::create_symlink(other / "apple", other / "link");
    Prefs::store().set(Prefs::Key::templatePath, pathText(other / "My template"));

    // A running scan blocks the change. It is switched off again before the next attempt, which
    // must fail because of the name alone.
    model->scanning = true;
    model->useProjectsFolder(other);
    EXPECT_EQ(errorLine(), "Wait for the copy to finish before changing the projects folder.");
    model->scanning = false;
    model->useProjectsFolder(other / "bad\xff");
    EXPECT_EQ(*model->root, projects);

    model->useProjectsFolder(other);
    // Case is ignored and numbers sort by value, so 9 comes before 10. The templates, the hidden
    // folder, the unreadable name, the plain file and the link are left out.
    EXPECT_THAT(*model->existingProjects, ElementsAre("apple", "Job 9", "Job 10"));
    EXPECT_EQ(projectsURL(), other);
    EXPECT_EQ(errorLine(), "");

    prompts.folder = folder / "Backup";
    model->chooseBackup();
    // A new launch has to read the backup folder from the stored settings, not from memory.
    relaunch();
    EXPECT_EQ(*model->backupPath, pathText(folder / "Backup"));
}

} // namespace
} // namespace velmora::test
