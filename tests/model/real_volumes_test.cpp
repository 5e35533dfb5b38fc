/*
 * Runs imports against a real exFAT volume that is unmounted, swapped or pulled out, to show which
 * jobs may go on afterwards and which copies still count. The tests that interrupt a copy share a
 * pattern: relaunch with the card or projects folder on the drive, review and approve, hold the
 * worker at one file with a Gate, disturb the drive, open the gate, wait until idle and run the
 * batch again. The last test uses its own model with fake disk and login services on a private
 * bus.
 */
#include "model_test.h"
#include "platform/system_volumes.h"
#include "support/exfat_volume.h"
#include "support/fake_logind.h"
#include "support/fake_udisks.h"
#include "support/media_files.h"

namespace velmora::test {
namespace {

using namespace testing;
using enum JobStatus;

class OnExfat : public ModelTest {
protected:
    void SetUp() override {
        SKIP_WITHOUT_EXFAT();
        drive.emplace("EOS_DIGITAL");
    }

    // The drive is a member of this class and would be destroyed before the model in the base, so
    // the model is let go first, while the volume still exists.
    void TearDown() override { model.reset(); }

    /// The driver numbers files as they are first asked for, so a stranger comes first.
    void remount() {
        drive->mount();
        // The unique name makes this a new file on each remount, even when an earlier stranger is
        // still on the volume.
        writeFile(*drive / uniqueName("stranger-") / "file");
    }

    std::optional<ExfatVolume> drive;
};

TEST_F(OnExfat, AJobOutlastsARemountOfItsCardButRefusesAnotherCard) {
    card = drive->path();
    relaunch();
    review({makeShoot("Harbour", {"A.MP4", "B.MP4", "C.MP4"})});
    ASSERT_TRUE(approveAll());
    // Clips are copied in order, so when the worker waits at B, A is already finished.
    Gate gate(card / "DCIM/B.MP4");
    model->startQueue();
    ASSERT_TRUE(gate.reached());
    // The pause is requested while the worker is held, so it takes effect before B counts as
    // imported; the final message depends on that.
    model->pauseQueue();
    gate.open();
    waitUntilIdle();
    EXPECT_THAT(statuses(), ElementsAre(paused));
    EXPECT_EQ(errorLine(), "");

    drive->unmount();
    {
        // Another card with the same label, mount path and clip names: only the identity of the
        // source folder tells them apart. The inner scope ends it before the first card returns.
        ExfatVolume other("EOS_DIGITAL");
        other.mountAt(card);
        makeShoot("", {"A.MP4", "B.MP4", "C.MP4"});
        runBatch();
        EXPECT_EQ(errorLine(), "The approved source folder was replaced. Review the card again.");
    }

    remount();
    relaunch();
    runBatch();
    // A came over before the pause; B and C are copied now.
    EXPECT_EQ(jobAt(0).message, "2 copied · 1 already imported");
}

TEST_F(OnExfat, ACardPulledDuringTheCopyKeepsWhatWasVerified) {
    card = drive->path();
    relaunch();
    review({makeShoot("Harbour", {"A.MP4", "B.MP4", "C.MP4"})});
    // File numbers seen during review no longer hold after this, and approval must still succeed.
    remount();
    ASSERT_TRUE(approveAll());
    Gate gate(card / "DCIM/B.MP4");
    model->startQueue();
    ASSERT_TRUE(gate.reached());
    // The card goes while the worker is opening B, so the job fails instead of pausing.
    drive->pullOut();
    gate.open();
    waitUntilIdle();
    EXPECT_THAT(statuses(), ElementsAre(failed));
    EXPECT_THAT(checkedCard().missingIDs, Contains(shootAt(0).clips[1].id()));

    remount();
    runBatch();
    EXPECT_EQ(jobAt(0).message, "2 copied · 1 already imported");
    // A total of three with nothing missing: A's copy from before the pull is still counted.
    EXPECT_EQ(checkedCard(), (CardCheck{.total = 3}));
}

TEST_F(OnExfat, ShootsForOneNewProjectCompleteAlsoAcrossARemountOfTheProjectsDrive) {
    projects = *drive / "Projects";
    relaunch();
    review({makeShoot("Harbour", {"A.MP4"}), makeShoot("Harbour", {"B.MP4"}), makeShoot("Harbour", {"C.MP4"})});
    ASSERT_TRUE(approveAll());
    // C belongs to the third job, so the first two are done by the time the gate is reached.
    Gate gate(card / "DCIM/C.MP4");
    model->startQueue();
    ASSERT_TRUE(gate.reached());
    model->pauseQueue();
    gate.open();
    waitUntilIdle();
    EXPECT_THAT(statuses(), ElementsAre(done, done, paused));
    EXPECT_EQ(model->driveName(), "EOS_DIGITAL");

    drive->unmount();
    EXPECT_EQ(model->driveName(), "your projects drive");
    // Two jobs are done, yet all three clips are reported missing, because their copies cannot be
    // looked at while the drive is away.
    EXPECT_EQ(checkedCard().missing, 3) << "copies that cannot be seen are no evidence";
    remount();
    runBatch();
    EXPECT_THAT(statuses(), ElementsAre(done, done, done)) << errorLine();
    // With the finished jobs gone from the queue, the check must still find all three clips
    // copied.
    model->clearCompletedJobs();
    EXPECT_EQ(checkedCard(), (CardCheck{.total = 3}));
}

TEST_F(OnExfat, ADriveMountedBelowTheSourcesOwnVolumeIsNotErasedWithIt) {
    drive->mountAt(folder / "media/Studio");
    projects = *drive / "Projects";
    relaunch();
    // The whole test folder plays the card, so the projects drive has a path below the source
    // volume while being a volume of its own. Judging by path alone would discount its copies.
    volumes.mountCard(folder.path());
    review({makeShoot("Harbour", {"A.MP4"})});
    ASSERT_TRUE(approveAll());
    runBatch();
    EXPECT_EQ(checkedCard(), (CardCheck{.total = 1}));
}

TEST_F(OnExfat, ACardGoesFromItsSlotToEjectThroughTheSystemsServices) {
    const PrivateBus bus(PrivateBus::Kind::system);
    FakeUDisks udisks(bus);
    const FakeLogind logind(bus);
    // Makes the requested unmount real, so the volume is actually gone when the eject follows.
    udisks.onUnmount = [&](const Path&) { drive->unmount(); };
    writePhoto(*drive / "DCIM/A.JPG");
    drive->unmount();
    const auto system = systemVolumes();
    ImportModel app(projects, ledger, {.volumes = system.get(), .notifications = &notifications});
    app.startWatcher();
    // The drives must have been listed once before the card is inserted, so that it is noticed as
    // an arrival.
    ASSERT_TRUE(waitUntil([&] { return udisks.wasListed(); }));

    // The mount folder differs from the volume's label, so the name expected below can come only
    // from the label.
    drive->mountAt(folder / "media/user/EOS_DIGITAL1");
    udisks.insert(drive->path());
    ASSERT_TRUE(waitUntil([&] { return app.current() != nullptr; }));
    EXPECT_THAT(notifications.connected, ElementsAre(drive->path()));
    app.refreshCardCheck();
    ASSERT_TRUE(waitUntil([&] { return app.cardArt->has_value() && app.cardCheck->has_value(); }));
    EXPECT_THAT(std::tie((*app.cardArt)->name, (*app.cardArt)->kind), FieldsAre("EOS_DIGITAL", "SD"));

    app.editShoot(app.current()->id, [](ShootGroup& shoot) {
        shoot.name = "Harbour";
        shoot.camera = "Drone";
    });
    app.rememberCamera = true;
    app.ejectWhenDone = true;
    // Keeps the copy from finishing before the lock held during the import can be observed.
    Gate gate(*drive / "DCIM/A.JPG");
    app.importCurrent();
    EXPECT_TRUE(waitUntil([&] { return logind.locks().size() == 1; }));
    gate.open();
    ASSERT_TRUE(waitUntil([&] { return *app.status == "Card ejected. Originals are unchanged."; }));
    EXPECT_TRUE(waitUntil([&] { return logind.locks().isEmpty(); }));
    EXPECT_THAT(udisks.requests, ElementsAre("Unmount EOS_DIGITAL1", "Eject"));
    EXPECT_FALSE(*app.error);
    EXPECT_FALSE(*app.cardCheck);

    drive->mount();
    udisks.insert(drive->path());
    // The returned card is offered as a shoot not yet imported, and it gets the camera remembered
    // from the first import.
    ASSERT_TRUE(waitUntil([&] { return app.current() && !app.current()->imported; }));
    EXPECT_EQ(app.current()->camera, "Drone");
}

} // namespace
} // namespace velmora::test
