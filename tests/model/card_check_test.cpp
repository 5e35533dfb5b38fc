/*
 * Checks the answer to whether a card's media has all been copied, which lists what still lacks
 * proof. A finished job or a receipt in the ledger can prove a clip, provided that the copy is
 * there and is a separate file. The check runs in the background, and its answer is dropped when a
 * mount, an unmount or a rescan may have made it stale. So the tests change the card, the copies
 * or the mounts, look for an empty cardCheck and then compare the next answer.
 */
#include "model_test.h"
#include "support/unreadable.h"

#include <QCoreApplication>

namespace velmora::test {
namespace {

using namespace testing;
using namespace std::chrono_literals;
namespace fs = std::filesystem;

/// A mounted card whose two clips were imported by a job that is done. Watching is off.
struct Imported : ModelFixture {
    Imported() {
        model->monitor = false;
        volumes.mountCard(card);
        review({makeShoot("Harbour", {"A.JPG", "B.JPG"})});
        approveAll();
        runBatch();
        copy = jobAt(0).importedFiles.at(0).destination;
    }

    void forgetJobs() { model->clearCompletedJobs(); }
    // Broken JSON takes all receipts away, which leaves the jobs as the only proof.
    void forgetHistory() { writeFile(ledger, "[{"); }

    const Path clip = card / "DCIM/A.JPG";
    Path copy;
};

TEST(CardEvidence, AClipIsCopiedOnlyWhileAJobOrAReceiptProvesIt) {
    struct Case {
        const char* name;
        void (*change)(Imported&);
        bool byJob;
        bool byReceipt;
    };
    // A job's proof holds the clip to its time within a millisecond and does not look at the
    // copy's time. A receipt allows both clip and copy to be off by less than 2.5 seconds, so 2.4
    // passes and 2.5 fails. A changed size defeats both proofs even when the time is right.
    const Case cases[] = {
        {"untouched", [](Imported&) {}, true, true},
        {"clip 0.9 ms off", [](Imported& i) { setModificationTime(i.clip, shootMorning + 900us); }, true, true},
        {"clip 1 ms off", [](Imported& i) { setModificationTime(i.clip, shootMorning + 1ms); }, false, true},
        {"clip 2.5 s off", [](Imported& i) { setModificationTime(i.clip, shootMorning - 2500ms); }, false, false},
        {"copy 2.4 s off", [](Imported& i) { setModificationTime(i.copy, shootMorning - 2400ms); }, true, true},
        {"copy 2.5 s off", [](Imported& i) { setModificationTime(i.copy, shootMorning - 2500ms); }, true, false},
        {"clip longer", [](Imported& i) { setModificationTime(writeFile(i.clip, std::string(99, 'x')), shootMorning); },
         false, false},
        {"clip gone", [](Imported& i) { removeFile(i.clip); }, false, false},
        {"copy cut", [](Imported& i) { setModificationTime(writeFile(i.copy, "cut"), shootMorning); }, false, false},
        {"copy gone", [](Imported& i) { removeFile(i.copy); }, false, false},
        {"copy is a link to the clip",
         [](Imported& i) {
             removeFile(i.copy);
             // The link leads back to the card, so reading it shows the right bytes although no
             // second copy exists.
             fs::create_symlink(i.clip, i.copy);
         },
         false, false},
        {"copy is the clip itself under another name",
         [](Imported& i) {
             removeFile(i.copy);
             // A hard link matches in size, time and content, so only the file's identity gives it
             // away.
             fs::create_hard_link(i.clip, i.copy);
         },
         false, false},
        {"job not done",
         [](Imported& i) { i.model->jobs.modify([](auto& jobs) { jobs[0].status = JobStatus::failed; }); }, false,
         true},
        {"copy's folder is a link into the card",
         [](Imported& i) {
             fs::remove_all(i.copy.parent_path());
             fs::create_symlink(i.clip.parent_path(), i.copy.parent_path());
         },
         false, false},
    };
    for (const auto& [name, change, byJob, byReceipt] : cases) {
        SCOPED_TRACE(name);
        Imported imported;
        change(imported);
        const auto copied = [&] { return !imported.checkedCard().missingIDs.contains(pathText(imported.clip)); };
        const std::string history = readFile(imported.ledger);

        // Tests one proof at a time: first the ledger is broken and the job remains, then the
        // ledger is restored and the finished job is cleared.
        imported.forgetHistory();
        EXPECT_EQ(copied(), byJob);
        writeFile(imported.ledger, history);
        imported.forgetJobs();
        EXPECT_EQ(copied(), byReceipt);
    }
}

class SafeToFormat : public Test, public Imported {
protected:
    // Each test starts from a published answer with nothing lacking, so an empty cardCheck later
    // on means that the answer was dropped.
    void SetUp() override { ASSERT_EQ(checkedCard(), (CardCheck{.total = 2})); }

    // Waits for an answer that the model finds without being asked. The old one must have been
    // dropped before the call, or it would be returned at once.
    std::optional<CardCheck> nextAnswer() {
        EXPECT_TRUE(waitUntil([&] { return model->cardCheck->has_value(); }));
        return *model->cardCheck;
    }

    static CardCheck lacking(int total, const std::vector<Path>& paths) {
        CardCheck check{.total = total, .missing = static_cast<int>(paths.size())};
        for (const Path& path : paths)
            check.missingIDs.insert(pathText(path));
        return check;
    }

    /// Starts a check and holds it up before it has looked at the card. Later ones are not held up.
    Gate holdACheck() {
        // The history has to be read before the gate takes over the ledger's path. Writing it back
        // afterwards gives later checks a normal file, while the first one is still held.
        const std::string history = readFile(ledger);
        Gate gate(ledger);
        model->refreshCardCheck();
        EXPECT_TRUE(gate.reached());
        writeAtomically(ledger, history);
        return gate;
    }
};

TEST_F(SafeToFormat, NotWithAnExcludedClipOrMediaThatTheReviewLacks) {
    MediaClip excluded = addClip("C.MP4");
    excluded.included = false;
    model->groups.modify([&](auto& groups) { groups[0].clips.push_back(excluded); });
    const Path uninspected = writeFile(card / "PRIVATE/D.mov");
    // The byte 0xff is not valid UTF-8, so this name can't be turned into text faithfully. The
    // file must still be counted and reported.
    const Path notText = writeFile(card / "DCIM/E\xff.JPG");
    for (const char* notMedia : {"DCIM/AM01.XML", "DCIM/._A.JPG", "M4ROOT/THMBNL/T.JPG", "notes.txt"})
        writeFile(card / notMedia);

    // Two imported clips and the three files above make five. The sidecar, the "._" file, the
    // thumbnail and the text file are not counted as media.
    EXPECT_EQ(checkedCard(), lacking(5, {excluded.url, uninspected, notText}));
}

TEST_F(SafeToFormat, NotWhileAFolderCannotBeRead) {
    // Permissions bind only this thread, so the check is made on it.
    const auto check = [&] { return checkCard({card}, {clip, card / "DCIM/B.JPG"}, {}, ledger); };
    createFolders(card / "PRIVATE");
    EXPECT_EQ(check(), lacking(2, {}));
    {
        const Unreadable lock(card / "PRIVATE");
        // A folder that can't be read counts as one item without proof, which raises the total
        // from 2 to 3.
        EXPECT_EQ(check(), lacking(3, {card / "PRIVATE"}));
    }
    const Unreadable lock(card);
    EXPECT_THAT(check().missingIDs, Contains(pathText(card)));
}

TEST_F(SafeToFormat, NotWhenTheCopiesLieInTheSourceItself) {
    model->source = projects;
    // The clips under review are the copies themselves, and a file can't serve as its own proof.
    model->groups = {{.clips = {{.url = copy}, {.url = jobAt(0).importedFiles[1].destination}}}};
    EXPECT_EQ(checkedCard().missing, 2);
}

TEST_F(SafeToFormat, NotForOneFolderOfACardUntilTheRestIsCopiedToo) {
    const Path video = writeFile(card / "PRIVATE/M4ROOT/C.MP4");
    model->source = card / "DCIM";
    // The source is one folder, but the check covers the whole removable card, so it finds the
    // video in the other folder.
    EXPECT_EQ(checkedCard(), lacking(3, {video}));
    {
        const Unreadable lock(card / "PRIVATE");
        EXPECT_EQ(checkCard({card / "DCIM", card}, {clip, card / "DCIM/B.JPG"}, {}, ledger),
                  lacking(3, {card / "PRIVATE"}));
    }
    volumes.mount({.point = card});
    EXPECT_EQ(nextAnswer(), lacking(2, {})) << "a folder on a fixed disk stands alone";

    volumes.mountCard(card);
    model->source = card / "PRIVATE";
    model->groups = {{.clips = {{.url = video}}, .name = "Video"}};
    model->files = {video};
    ASSERT_TRUE(approveAll());
    runBatch();
    // The new job proves the video and the earlier one still proves the two photos, although they
    // are no longer under review.
    EXPECT_EQ(checkedCard(), lacking(3, {}));
}

TEST_F(SafeToFormat, NotWithCopiesOnTheSameRemovableDrive) {
    volumes.unmount(card);
    volumes.mount({.point = folder.path()});
    EXPECT_EQ(nextAnswer(), lacking(2, {}));
    // Card and copies now share one removable drive, so the copies no longer count. The same
    // layout on a fixed disk passed just before.
    volumes.mount({.point = folder.path(), .removable = true});
    EXPECT_EQ(nextAnswer(), lacking(2, {clip, card / "DCIM/B.JPG"}));
}

TEST_F(SafeToFormat, FollowsTheDriveThatHoldsTheCopies) {
    // Moving the folder away makes the copies unreachable, as pulling their drive would.
    fs::rename(projects, folder / "Away");
    volumes.unmount(projects);
    EXPECT_FALSE(*model->cardCheck);
    EXPECT_EQ(nextAnswer(), lacking(2, {clip, card / "DCIM/B.JPG"}));

    // The copies need not lie in the projects folder of the day.
    fs::rename(folder / "Away", projects);
    model->root = folder / "Newer";
    volumes.mount({.point = projects});
    // Compares the value instead of waiting for any answer, because the earlier one, with both
    // clips lacking, may still be there.
    EXPECT_TRUE(waitUntil([&] { return *model->cardCheck == lacking(2, {}); }));
}

TEST_F(SafeToFormat, NotOnceTheCardWasTakenOutShotOnAndPutBack) {
    volumes.unmount(card);
    EXPECT_FALSE(*model->cardCheck);
    const MediaClip added = addClip("C.MP4");
    volumes.mountCard(card);
    EXPECT_FALSE(*model->cardCheck);
    EXPECT_EQ(nextAnswer(), lacking(3, {added.url}));
}

TEST_F(SafeToFormat, NotForAnotherCardAtTheSamePathEvenWithoutWordOfAnUnmount) {
    // Same names a day later: far outside the time tolerance, so neither job nor receipt fits the
    // new clips.
    addClip("A.JPG", shootMorning + 24h);
    addClip("B.JPG", shootMorning + 24h);
    volumes.mountCard(card);
    EXPECT_FALSE(*model->cardCheck);
    EXPECT_EQ(nextAnswer(), lacking(2, {clip, card / "DCIM/B.JPG"}));
}

TEST_F(SafeToFormat, NotFromWhatAPulledCardsMountStillShows) {
    volumes.unmount(card);
    volumes.mountCard(folder / "Card1");
    // The card's folder can still be read after the unmount, but no answer may be drawn from it.
    EXPECT_THROW(checkedCard(), std::bad_optional_access) << "the answer is that there is none";
    EXPECT_FALSE(model->sourceAvailable());

    volumes.mountCard(card);
    EXPECT_EQ(nextAnswer(), lacking(2, {}));
}

TEST_F(SafeToFormat, NotAfterAVolumeHasAppearedInsideTheSource) {
    const MediaClip added = addClip("inner/C.MP4");
    volumes.mountCard(card / "DCIM/inner");
    EXPECT_FALSE(*model->cardCheck);
    EXPECT_EQ(nextAnswer(), lacking(3, {added.url}));
}

TEST_F(SafeToFormat, NotAfterTheUnmountOfACardReachedThroughALink) {
    fs::create_symlink(card, folder / "Link");
    model->source = folder / "Link";
    // With its target moved, the link can no longer be resolved when the unmount arrives. The
    // model must have known the real path before.
    fs::rename(card, folder / "Gone");
    volumes.unmount(card);
    EXPECT_FALSE(*model->cardCheck);
}

TEST_F(SafeToFormat, IsDroppedAtAnUnmountEvenWithoutAWatcherOrWhileAnotherCardIsCopied) {
    ImportModel unwatched(projects, ledger, {.volumes = &volumes});
    unwatched.source = card;
    unwatched.cardCheck = CardCheck{.total = 2};
    // A job that is importing from another card must not keep the unmount of this one from
    // dropping the answer.
    model->jobs.modify(
        [&](auto& jobs) { jobs.push_back({.sourceRoot = folder / "Other", .status = JobStatus::importing}); });

    volumes.unmount(folder / "Other");
    EXPECT_TRUE(*model->cardCheck);
    volumes.unmount(card);
    EXPECT_FALSE(*model->cardCheck);
    EXPECT_FALSE(*unwatched.cardCheck);
}

TEST_F(SafeToFormat, AnOvertakenCheckNeverPublishes) {
    const std::function<void()> overtakers[] = {
        [&] { checkedCard(); },
        [&] {
            volumes.unmount(card);
            volumes.mountCard(card);
            nextAnswer();
        },
        [&] { scanCard(); },
    };
    for (const auto& overtake : overtakers) {
        Gate gate = holdACheck();
        overtake();
        // Taken after the overtaker has finished, so a late write by the held check would show up
        // as a higher revision.
        const auto writes = model->cardCheck.revision();
        gate.open();
        // Nothing tells that a check was dropped. It has had its chance once a longer errand is through.
        ImportModel errand(projects, ledger);
        // The errand runs in a model of its own, so it writes nothing to the cardCheck being
        // watched.
        errand.scan(card);
        ASSERT_TRUE(waitUntil([&] { return !errand.busy(); }));
        EXPECT_EQ(model->cardCheck.revision(), writes);
    }
    EXPECT_FALSE(*model->cardCheck) << "a rescan leaves no answer until the next check";
}

TEST_F(SafeToFormat, AFinishedCheckThatIsNotYetDeliveredIsDroppedByAnUnmount) {
    // Whether the worker finishes before the unmount is a matter of timing, so repeated rounds
    // make it likely that the case is met.
    for (int round = 0; round < 20; ++round) {
        model->refreshCardCheck();
        // The same work, twice, gives the worker time to finish while the event loop rests.
        checkCard({card}, {clip}, {}, ledger);
        checkCard({card}, {clip}, {}, ledger);
        volumes.unmount(card);
        // Delivers whatever result is still queued; after the unmount it must be thrown away.
        QCoreApplication::processEvents();
        EXPECT_FALSE(*model->cardCheck);
        volumes.mountCard(card);
        // Restores an answer, so that the next round again has something to drop.
        nextAnswer();
    }
}

} // namespace
} // namespace velmora::test
