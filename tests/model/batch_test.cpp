/*
 * Runs approved jobs through the queue and checks copies, backups, proxies, reports, pauses,
 * failed saves and the model's destruction in mid-work. Copying happens on a worker thread while
 * the test thread drives the event loop, so a Gate holds the worker at a chosen file until the
 * test has acted and opens it. An Unwritable makes saving to one path fail for as long as it
 * lives. After relaunch a new model goes on from what was saved, which shows what survives a quit.
 */
#include "model/report.h"
#include "model_test.h"
#include "support/media_files.h"

#include <thread>

namespace velmora::test {
namespace {

using namespace testing;
using enum JobStatus;

class Batch : public ModelTest {
protected:
    Batch() { model->monitor = false; }

    /// One job of three clips, and another job behind it.
    void approveTwoShoots() {
        review({makeShoot("First", {"A.JPG", "B.JPG", "C.JPG"}), makeShoot("Second", {"D.JPG"})});
        ASSERT_TRUE(approveAll());
    }

    /// Its project job comes first, and its photo job second.
    void approveShootInTwoHalves() {
        createFolders(model->photoRoot());
        review({makeShoot("Harbour", {"A.MP4", "P.JPG"})});
        ASSERT_TRUE(approveAll());
    }

    // Second file of the first job. A gate here stops the worker when A.JPG is already copied and
    // B.JPG is not.
    const Path secondClip = card / "DCIM/B.JPG";
};

TEST_F(Batch, CopiesBacksUpRecordsAndReports) {
    ShootGroup shoot = makeShoot("Harbour", {"A.MP4", "S.WAV", "X.LRV"});
    shoot.bookingID = "event:1.0";
    // The sidecar is not one of the shoot's clips but travels with them, so three clips make four
    // copies and four backups.
    writeFile(card / "DCIM/AM01.XML", "<sidecar/>");
    createFolders(folder / "Backup");
    model->backupPath = pathText(folder / "Backup");
    model->backupEnabled = true;
    review({shoot});
    const auto onCard = listTree(card);

    model->importCurrent();
    waitUntilIdle();
    const QString summary = "4 copied · 0 already imported · 4 backups verified";
    EXPECT_EQ(*model->status, "Batch finished. All approved jobs completed; originals remain on their cards.");
    // existing has turned true because the import made the project folder, so a further import
    // would go into it.
    EXPECT_THAT(std::tie(shootAt(0).imported, shootAt(0).existing, shootAt(0).result), FieldsAre(true, true, summary));
    EXPECT_EQ(model->queueStore().load(), *model->jobs);
    EXPECT_THAT(*model->existingProjects, ElementsAre("Harbour"));
    EXPECT_THAT(Prefs::store().textMap(Prefs::Key::bookingProjects), ElementsAre(Pair("event:1.0", "Harbour")));
    // The same listing before and after shows that the import added nothing to the card and took
    // nothing away.
    EXPECT_EQ(listTree(card), onCard);

    std::string report = "Harbour\n" + summary.toStdString() + "\n\nOriginal copies\n";
    for (const ImportedFile& copy : jobAt(0).importedFiles) {
        EXPECT_EQ(readFile(copy.destination), readFile(copy.source));
        report += copy.destination.native() + "\n";
    }
    // The proxies heading is written even when no proxies were made.
    EXPECT_EQ(readFile(model->reportURL()), report + "\nGenerated proxies\n");

    relaunch();
    EXPECT_THAT(model->checklists->at(model->shootKey(shoot)).receipts,
                ElementsAre(Pair("Audio", SizeIs(1)), Pair("FX3", SizeIs(1))));
    EXPECT_THAT(model->importedSources(shoot), ElementsAre("Audio", "FX3"));
    // A receipt counts while the copy at its destination still matches. Overwriting the copy of
    // A.MP4 therefore takes FX3 off the list and leaves Audio.
    writeFile(jobAt(0).importedFiles[0].destination, "cut");
    EXPECT_THAT(model->importedSources(shoot), ElementsAre("Audio"));
}

TEST_F(Batch, ProxiesTakeTheLastPartOfTheProgress) {
    ShootGroup shoot = makeShoot("Harbour", {"A.MP4", "P.JPG"});
    shoot.proxyPreset = ProxyPreset::proResProxy720;
    writeMovie(card / "movie.mp4");
    // The proxy step needs real footage, so a written movie takes the place of A.MP4 under the
    // same path.
    std::filesystem::rename(card / "movie.mp4", shoot.clips[0].url);
    review({shoot});
    ASSERT_TRUE(approveAll());
    std::map<JobStatus, std::vector<double>> reached;
    const Subscription watch =
        model->progress.subscribe([&](double value) { reached[jobAt(0).status].push_back(value); });

    runBatch();
    EXPECT_EQ(jobAt(0).message, "2 copied · 0 already imported · 1 proxies made, 0 already ready");
    // With proxies on, copying fills the range up to 0.85 and proxy making the rest up to 1. Both
    // phases must reach 0.85 or 1 exactly, so the bar neither jumps back nor stops short.
    EXPECT_THAT(reached[importing], AllOf(Each(Le(0.85)), Contains(DoubleEq(0.85))));
    EXPECT_THAT(reached[makingProxies], AllOf(Each(Ge(0.85)), Contains(DoubleEq(1))));
    ASSERT_THAT(jobAt(0).proxyDestinations, SizeIs(1));
    EXPECT_THAT(readFile(model->reportURL()), EndsWith("proxies\n" + jobAt(0).proxyDestinations[0].toStdString()));
}

TEST_F(Batch, AnOriginalInAnotherProjectGetsNoProxyAndTicksNothingOff) {
    ShootGroup shoot = makeShoot("First", {"A.MP4"});
    // Both shoots hold the same clip, so by the time the second job runs, the original already
    // lies in First.
    review({shoot, {.clips = shoot.clips, .name = "Second", .proxyPreset = ProxyPreset::proResProxy720}});
    ASSERT_TRUE(approveAll());
    runBatch();
    EXPECT_THAT(errorLine(), StartsWith("A matching original was already imported to another project."));
    EXPECT_THAT(std::tie(shootAt(1).imported, shootAt(1).existing), FieldsAre(false, true));
    EXPECT_THAT(model->importedSources(shootAt(1)), IsEmpty());

    // Without proxies the job can finish: it copies nothing and counts the clip as already
    // imported.
    model->retryWithoutProxies(jobAt(1).id);
    waitUntilIdle();
    EXPECT_EQ(shootAt(1).result, "0 copied · 1 already imported");
}

TEST_F(Batch, ACardRemovedDuringTheCopyPausesTheJobAndResumingFinishesIt) {
    approveTwoShoots();
    volumes.mountCard(card);
    Gate gate(secondClip);
    model->startQueue();
    ASSERT_TRUE(gate.reached());
    volumes.unmount(card);
    gate.open();
    waitUntilIdle();

    EXPECT_THAT(statuses(), ElementsAre(paused, waiting));
    EXPECT_THAT(errorLine(), StartsWith("The source card was disconnected."));
    EXPECT_EQ(*model->status, "Batch paused. Verified copies are kept; resume to continue.");

    relaunch();
    runBatch();
    EXPECT_THAT(statuses(), ElementsAre(done, done));
    // A.JPG was copied before the card went, so the resumed job counts it as imported and copies
    // B.JPG and C.JPG.
    EXPECT_EQ(jobAt(0).message, "2 copied · 1 already imported");
}

TEST_F(Batch, OnlyTheRunningJobsOwnCardStopsIt) {
    approveTwoShoots();
    // The model now looks at another folder, but the queued jobs keep the card they were approved
    // from. Unmounting the new source must not pause them.
    model->source = folder / "Next";
    model->startQueue();
    volumes.unmount(folder / "Next");
    waitUntilIdle();
    EXPECT_THAT(statuses(), ElementsAre(done, done));
    EXPECT_EQ(errorLine(), "");
}

TEST_F(Batch, APauseThatComesTooLateForTheJobStopsBeforeTheNext) {
    approveTwoShoots();
    // The job is given its copy summary at its last checkpoint, and does not look at the flag again.
    const Subscription watch = model->onWillChange([&, asked = false]() mutable {
        // The handler runs at every change of the model, so asked makes sure that the pause is
        // requested once.
        if (!jobAt(0).copySummary.isEmpty() && !std::exchange(asked, true))
            model->pauseQueue();
    });
    runBatch();
    EXPECT_THAT(statuses(), ElementsAre(done, waiting));
    EXPECT_EQ(*model->status, "Batch paused. Resume when ready; verified files are kept.");
}

TEST_F(Batch, WhileItRunsOnlyThePanelsApprovalGetsThroughAndJoinsIt) {
    review({makeShoot("Harbour", {"B.JPG"}), makeShoot("Harbour", {"C.JPG"})});
    Gate gate(secondClip);
    model->importCurrent();
    ASSERT_TRUE(gate.reached());
    ASSERT_TRUE(waitUntil([&] { return model->transferDetail->endsWith("s elapsed · originals stay on the card"); }));

    // Both shoots are named Harbour, and the running job makes that project, so the second has to
    // join it as an existing one.
    model->editShoot(shootAt(1).id, [](ShootGroup& shoot) { shoot.existing = true; });
    EXPECT_FALSE(approveAll());
    // The second argument is what lets this approval through during a run; approveAll was refused
    // a moment before. The removal and the scan that follow are ignored, as two finished jobs and
    // an unchanged source show.
    EXPECT_TRUE(model->approveGroups({shootAt(1).id}, true));
    model->removeJob(jobAt(1).id);
    model->scan(projects);
    gate.open();
    waitUntilIdle();
    EXPECT_THAT(statuses(), ElementsAre(done, done));
    EXPECT_EQ(*model->source, card);
    EXPECT_EQ(*model->transferDetail, "");
}

TEST_F(Batch, AQueueThatCannotBeSavedMidwayStopsTheJobBeforeItCopies) {
    approveTwoShoots();
    model->startQueue();
    // The save at the job's start is over when startQueue returns, so the block hits a later one.
    // The job then fails before its first copy, and no ledger appears.
    const Unwritable queue(model->queueStore().url);
    waitUntilIdle();
    EXPECT_THAT(statuses(), ElementsAre(failed, waiting));
    EXPECT_THAT(errorLine(), HasSubstr(" Queue save also failed: "));
    EXPECT_FALSE(pathExists(ledger));
}

TEST_F(Batch, AQueueThatCannotBeSavedAtAJobsStartStartsNothing) {
    approveTwoShoots();
    std::optional<Unwritable> queue;
    const Subscription watch = model->queueRunning.subscribe([&](bool running) {
        // Blocks the file at the moment the batch begins to run, so the save at the job's start is
        // the one that fails.
        if (running)
            queue.emplace(model->queueStore().url);
    });
    runBatch();
    EXPECT_THAT(statuses(), ElementsAre(failed, waiting));
    EXPECT_EQ(*model->status, "Could not save the queue; no new copying started.");
    EXPECT_THAT(*model->existingProjects, IsEmpty());
}

TEST_F(Batch, AChecklistOrReportThatCannotBeSavedEndsTheBatch) {
    approveTwoShoots();
    {
        // The block ends with this scope. The next run takes the failed job up again and fails on
        // the report instead, which leaves the job done but still holds back the second one.
        const Unwritable checklists(model->checklistStore().url);
        runBatch();
        EXPECT_THAT(statuses(), ElementsAre(failed, waiting));
        EXPECT_THAT(*model->checklists, IsEmpty());
    }
    const Unwritable report(model->reportURL());
    runBatch();
    EXPECT_THAT(statuses(), ElementsAre(done, waiting));
    EXPECT_EQ(*model->status, "Files completed, but saving the final queue/report failed. Review before continuing.");
}

TEST_F(Batch, AShootInTwoHalvesIsImportedOnlyWhenBothAre) {
    approveShootInTwoHalves();
    volumes.mountCard(card);
    model->ejectWhenDone = true;
    // Without its folder the photo job fails, while the project job before it can finish.
    std::filesystem::remove(model->photoRoot());
    runBatch();
    EXPECT_THAT(statuses(), ElementsAre(done, failed));
    EXPECT_FALSE(shootAt(0).imported);

    model->removeJob(jobAt(0).id);
    EXPECT_TRUE(isLocked(shootAt(0))) << "only the finished half was removed";
    // The card may not be ejected while one half is still to be copied, so the request comes only
    // after the second run.
    EXPECT_THAT(volumes.ejectRequests, IsEmpty());
    createFolders(model->photoRoot());
    runBatch();
    EXPECT_TRUE(shootAt(0).imported);
    EXPECT_THAT(volumes.ejectRequests, ElementsAre(card));
}

TEST_F(Batch, RemovingEitherHalfUnlocksTheShootForGood) {
    volumes.mountCard(card);
    model->ejectWhenDone = true;
    // Index 0 is the project job and 1 the photo job. Whichever is left runs to its end, but half
    // a shoot neither locks the shoot again nor ejects the card.
    for (const size_t removed : {0, 1}) {
        SCOPED_TRACE(removed);
        approveShootInTwoHalves();
        model->removeJob(jobAt(removed).id);
        EXPECT_FALSE(isLocked(shootAt(0)));
        runBatch();
        EXPECT_THAT(statuses(), ElementsAre(done));
        EXPECT_FALSE(isLocked(shootAt(0)));
        EXPECT_EQ(shootAt(0).existing, removed == 1) << "only the project job makes a project";
        EXPECT_THAT(volumes.ejectRequests, IsEmpty());
        // Empties the queue so that the next round's jobs are again at 0 and 1.
        model->clearCompletedJobs();
    }
}

TEST_F(Batch, TheLeftoverHalfOfAnOldApprovalSaysNothingOfANewOne) {
    approveShootInTwoHalves();
    // Leaves the old photo job alone in the queue. The new approval adds two jobs behind it, and
    // the next removal takes that old one away, so the shoot must stay locked by the new pair.
    model->removeJob(jobAt(0).id);
    ASSERT_TRUE(approveAll());
    model->removeJob(jobAt(0).id);
    EXPECT_TRUE(isLocked(shootAt(0)));
    runBatch();
    EXPECT_THAT(statuses(), ElementsAre(done, done));
    EXPECT_TRUE(shootAt(0).imported);
}

TEST_F(Batch, TheModelMayBeDestroyedWhileAJobWaitsAtACheckpoint) {
    approveTwoShoots();
    Gate gate(card / "DCIM/C.JPG");
    model->startQueue();
    ASSERT_TRUE(gate.reached());
    model->refreshCardCheck();
    gate.open();
    // The event loop rests from here on, so the worker ends up waiting for the main thread to record its copies.
    while (readImportHistory(ledger).size() < 3)
        std::this_thread::yield();
    relaunch();
    // The interrupted job is read back as paused, not as running, so the next run can finish it.
    EXPECT_THAT(statuses(), ElementsAre(paused, waiting));
    runBatch();
    EXPECT_THAT(statuses(), ElementsAre(done, done));
}

TEST_F(Batch, TheModelMayBeDestroyedDuringACopyAScanOrAnEject) {
    approveTwoShoots();
    const std::function<void()> works[] = {[&] { model->startQueue(); }, [&] { model->scan(card); }};
    for (const auto& start : works) {
        Gate gate(secondClip);
        start();
        ASSERT_TRUE(gate.reached());
        // Destroying the model waits for a worker that is itself held at the gate, so another
        // thread has to open it once cancellation is set. The token is captured by value because
        // the model is gone by then. Being declared after the gate, the thread is joined before
        // the gate is destroyed.
        const std::jthread opener([&gate, cancel = model->cancellation] {
            while (!cancel.cancelled())
                std::this_thread::yield();
            gate.open();
        });
        relaunch();
        EXPECT_THAT(statuses(), ElementsAre(paused, waiting));
    }

    volumes.mountCard(card);
    waitUntilIdle();
    model->ejectSource();
    model.reset();
    // The eject goes through even though the model that asked for it no longer exists.
    EXPECT_TRUE(waitUntil([&] { return volumes.mounted().empty(); }));
}

TEST_F(Batch, TheCopyPositionFollowsTheEnginesOrder) {
    ImportJob job{
        .files = {{"/c/C0002.MP4", 200}, {"/c/C0001.XML", 400}, {"/c/C0003.MP4", 300}, {"/c/C0001.MP4", 100}}};
    // Each of the four files takes an equal share of the progress, whatever its size, and the
    // sidecar comes last. At 0.625, 2.5 files are through: 100 + 200 bytes and half of 300 make
    // 450. With proxies the value is first divided by 0.85, so 0.425 equals 0.5, and 0.9 counts as
    // a finished copy. NaN and negative values count as zero.
    const std::tuple<ProxyPreset, double, CopyPosition> cases[] = {
        {ProxyPreset::off, 0.5, {3, 4, 300, 1000}},
        {ProxyPreset::off, 0.625, {3, 4, 450, 1000}},
        {ProxyPreset::off, std::nan(""), {1, 4, 0, 1000}},
        {ProxyPreset::off, -1, {1, 4, 0, 1000}},
        {ProxyPreset::proResProxy720, 0.425, {3, 4, 300, 1000}},
        {ProxyPreset::proResProxy720, 0.9, {4, 4, 1000, 1000}},
    };
    for (const auto& [preset, progress, position] : cases) {
        job.proxyPreset = preset;
        job.progress = progress;
        EXPECT_EQ(model->copyPosition(job), position) << progress;
    }
    EXPECT_EQ(model->copyPosition(ImportJob()), CopyPosition());
    // Minutes do not roll over into hours: 3725 seconds are 62 times 60 plus 5.
    EXPECT_EQ(elapsedLine(std::chrono::seconds(3725)), "62m 5s elapsed · originals stay on the card");
}

} // namespace
} // namespace velmora::test
