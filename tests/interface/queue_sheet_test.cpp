/*
 * Checks the queue sheet on two levels. The rules for the footer and for a row are tested as plain
 * tables through queueContent and jobRowContent, without building a view. The other tests fill the
 * model first and then call open, which builds the sheet and wraps it in a Screen. Some of those
 * use jobs that exist only as statuses, others queue and import real clips.
 */
#include "interface/queue/import_queue_view.h"
#include "platform/file_info.h"
#include "support/gui/screen.h"
#include "support/model/model_fixture.h"
#include "widgets/lazy_list.h"

namespace velmora::test {
namespace {

using testing::IsSupersetOf;
using enum JobStatus;

class QueueSheet : public testing::Test, protected ModelFixture {
protected:
    // Builds the sheet on demand, so a test can prepare the model first. The returned Screen
    // refers to the view held in the fixture, and a second call would replace that view under the
    // first Screen.
    Screen open() {
        model->showQueue = true;
        return Screen(sheet.emplace(*model));
    }

    // Jobs are named by position, from Job 1 up, and published once as a whole list. They carry no
    // clips, so they are for display and not for running.
    void setJobs(const std::vector<JobStatus>& statuses) {
        std::vector<ImportJob> jobs;
        jobs.reserve(statuses.size());
        for (const JobStatus status : statuses)
            jobs.push_back({.projectName = "Job " + QString::number(jobs.size() + 1), .status = status});
        model->jobs = jobs;
    }

    std::optional<ImportQueueView> sheet;
};

TEST_F(QueueSheet, TheFooterOffersWhatTheQueueAllows) {
    // Starting needs an unfinished job and neither a scan nor a running batch; clearing needs a
    // complete job and no running batch. So one done and one failed job during a scan can be
    // cleared but not started. A paused or failed job changes the title to Resume.
    const struct {
        std::vector<JobStatus> jobs;
        bool scanning, running;
        QString tally, startTitle;
        bool canStart, canClear;
    } cases[] = {
        {{}, false, false, "0 shoots · 0 complete", "Start batch", false, false},
        {{done, done}, false, false, "2 shoots · 2 complete", "Start batch", false, true},
        {{done, waiting}, false, false, "2 shoots · 1 complete", "Start batch", true, true},
        {{paused}, false, false, "1 shoots · 0 complete", "Resume batch", true, false},
        {{done, failed}, true, false, "2 shoots · 1 complete", "Resume batch", false, true},
        {{done, importing, waiting}, false, true, "3 shoots · 1 complete", "Start batch", false, false},
    };
    for (const auto& expected : cases) {
        // The distance from the start of the array is the index of the case, which tells failing
        // rows apart.
        SCOPED_TRACE(&expected - cases);
        setJobs(expected.jobs);
        model->scanning = expected.scanning;
        model->queueRunning = expected.running;
        const QueueContent content = queueContent(*model);
        EXPECT_EQ(content.tally, expected.tally);
        EXPECT_EQ(content.startTitle, expected.startTitle);
        EXPECT_EQ(content.canStart, expected.canStart);
        EXPECT_EQ(content.canClear, expected.canClear);
    }
}

TEST_F(QueueSheet, ARowOffersWhatItsJobAllows) {
    // Retrying without proxies takes four things together: a failed or paused job, proxies asked
    // for, files already copied and no running batch. The rows after the first two break one of
    // these at a time. Removal is refused during a batch and for a job that is making proxies.
    const struct {
        JobStatus status;
        bool proxies, copied, running;
        bool progress, retry, remove;
    } cases[] = {
        {failed, true, true, false, false, true, true},         {paused, true, true, false, false, true, true},
        {failed, false, true, false, false, false, true},       {failed, true, false, false, false, false, true},
        {done, true, true, false, false, false, true},          {failed, true, true, true, false, false, false},
        {makingProxies, true, true, false, true, false, false},
    };
    for (const auto& expected : cases) {
        SCOPED_TRACE(&expected - cases);
        model->queueRunning = expected.running;
        // The one imported file is default-made; its presence alone stands for finished copying.
        const JobRowContent row =
            jobRowContent(*model, {.proxyPreset = expected.proxies ? ProxyPreset::proResProxy720 : ProxyPreset::off,
                                   .status = expected.status,
                                   .importedFiles = std::vector<ImportedFile>(expected.copied ? 1 : 0)});
        EXPECT_EQ(row.progress.has_value(), expected.progress);
        EXPECT_EQ(row.canRetryWithoutProxies, expected.retry);
        EXPECT_EQ(row.canRemove, expected.remove);
    }
}

TEST_F(QueueSheet, ARowSaysWhereItsFilesGo) {
    // The first job is sorted, has a backup and goes to the projects folder, its markup shown
    // literally. The second has photo delivery on, so its destination lies under the photo root
    // instead.
    model->jobs = std::vector<ImportJob>{
        {.projectName = "<b>R&D</b>", .sourceRoot = "/card", .camera = "FX3", .backupRoot = "/safe", .sortMedia = true},
        {.projectName = "Photos", .status = importing, .autoHDR = true},
    };
    const Screen screen = open();

    EXPECT_THAT(screen.texts(), IsSupersetOf<QString>({"<b>R&D</b>", "Ready", pathText(projects / "<b>R&D</b>"),
                                                       "Source: /card", "FX3 · 0 clips · Zero KB",
                                                       "Sorted by media type · Proxies: Off", "Verified backup: /safe",
                                                       "Copying & verifying", pathText(model->photoRoot() / "Photos"),
                                                       "Original camera folder · Proxies: Off"}));
    EXPECT_TRUE(screen.shows("Photos progress"));
}

TEST_F(QueueSheet, RemovesRunsAndClearsRealJobs) {
    review({makeShoot("Elm", {"A.MP4"}), makeShoot("Elm", {"B.MP4"}), makeShoot("Oak", {"C.MP4"})});
    ASSERT_TRUE(approveAll());
    const Screen screen = open();

    // The first Elm job would create the project that the second one uses, so it cannot go first.
    // The count of two after Oak's removal confirms that it stayed.
    screen.click("Remove Elm from queue");
    EXPECT_TRUE(screen.shows("Another queued shoot uses this job's new project. Remove that later job first."));
    screen.click("Remove Oak from queue");
    EXPECT_TRUE(screen.shows("2 shoots · 0 complete"));

    // From here the remaining jobs are really run, and the shared Elm folder must exist
    // afterwards.
    screen.click("start-queue");
    waitUntilIdle();
    EXPECT_TRUE(screen.shows("2 shoots · 2 complete"));
    EXPECT_TRUE(isFolder(projects / "Elm"));

    screen.click("Clear completed");
    screen.click("Review shoots");
    EXPECT_FALSE(*model->showQueue);
}

TEST_F(QueueSheet, FinishesAJobWithoutTheProxiesThatFailed) {
    // The file can be copied, but no proxy can be made from it, so the job fails after its copy is
    // done, which is the state that allows the retry.
    ShootGroup shoot = makeShoot("Elm", {"not a video.MP4"});
    shoot.proxyPreset = ProxyPreset::proResProxy720;
    review({shoot});
    ASSERT_TRUE(approveAll());
    runBatch();
    const Screen screen = open();
    EXPECT_THAT(screen.texts(), IsSupersetOf({"Needs attention", "Resume batch"}));

    // The button's name contains the job's id, so it has to be built from the job that was queued.
    screen.click("retry-without-proxies-" + uuidText(jobAt(0).id));
    waitUntilIdle();
    EXPECT_TRUE(screen.shows("Complete"));
}

TEST_F(QueueSheet, ARunningBatchShowsItsProgressAndCanBePaused) {
    setJobs({importing, waiting});
    // No batch is behind this flag; it only puts the sheet into its running state, in which
    // pausing takes the place of starting.
    model->queueRunning = true;
    model->status = "Copying";
    const Screen screen = open();
    EXPECT_TRUE(screen.shows("Batch progress") && screen.shows("Copying"));
    EXPECT_FALSE(screen.shows("start-queue"));

    screen.click("pause-queue");
    EXPECT_TRUE(screen.shows("Pausing safely. Verified files will be kept."));
    // News about the transfer must still get through after the pause has been asked for.
    model->transferDetail = "Elapsed 0:01";
    EXPECT_TRUE(screen.shows("Elapsed 0:01"));

    // Closing the sheet is allowed while the batch is marked as running.
    screen.press(Qt::Key_Escape);
    EXPECT_FALSE(*model->showQueue);
}

TEST_F(QueueSheet, ALongQueueMakesOnlyTheRowsInView) {
    setJobs(std::vector(500, waiting));
    const Screen screen = open();

    screen.scrollToEnd("job-list");
    EXPECT_THAT(screen.texts(), IsSupersetOf({"500", "Job 500"}));
    // Five is the upper bound for rows made at the end of the list, against 500 jobs, so the cost
    // follows the visible height and not the queue's length.
    EXPECT_LE(screen.find<LazyList>("job-list").madeCount(), 5);

    // The list shrinks while it is scrolled to its end, so it has to come back to the top for the
    // one remaining row to be seen.
    setJobs({waiting});
    EXPECT_TRUE(screen.shows("Job 1"));
}

} // namespace
} // namespace velmora::test
