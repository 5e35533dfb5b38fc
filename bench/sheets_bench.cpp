// Whether the clip browser and the queue cost the same however much they hold.

#include "interface/browser/clip_browser_view.h"
#include "interface/queue/import_queue_view.h"
#include "support/gui/screen.h"
#include "support/model/model_fixture.h"
#include "support/yardstick.h"
#include "widgets/lazy_list.h"
#include "widgets/theme.h"

#include <QApplication>

using namespace velmora;
using namespace velmora::test;
using bench::secondsOf;

namespace {

constexpr int updates = 50;

/// The times include layout and painting.
double openBrowser(int clips) {
    ModelFixture fixture;
    fixture.review({fixture.makeLargeShoot("1 Elm Road", clips)});
    // Built inside the clock but destroyed outside it. Being declared after the fixture, the view
    // goes before the model it shows.
    std::optional<ClipBrowserView> browser;
    return secondsOf([&] { Screen(browser.emplace(*fixture.model, fixture.shootAt(0).id)); });
}

double updateUnderBrowser(int clips) {
    ModelFixture fixture;
    fixture.review({fixture.makeLargeShoot("1 Elm Road", clips)});
    ClipBrowserView browser(*fixture.model, fixture.shootAt(0).id);
    const Screen screen(browser);
    return secondsOf([&] {
        for (int update = 0; update < updates; ++update) {
            // The factor 1.0 avoids an integer division, which would give 0 each time; the values
            // run from 0 to 0.98.
            fixture.model->progress = 1.0 * update / updates;
            // Settling after each change keeps Qt from merging the updates into a single repaint.
            settle();
        }
    });
}

/// A running batch whose first job has `clips` files.
struct Batch : ModelFixture {
    // Sets the state by hand instead of approving a shoot. There must be at least one job, as the
    // first is changed without a check.
    Batch(size_t jobs, size_t clips) {
        std::vector<ImportJob> queue(jobs);
        for (ImportJob& job : queue)
            job.projectName = "1 Elm Road";
        queue.front().status = JobStatus::importing;
        queue.front().clips.resize(clips);
        queue.front().files.resize(clips);
        // The jobs come first, so whatever reacts to queueRunning already finds one that is
        // importing.
        model->jobs = std::move(queue);
        model->queueRunning = true;
    }
};

double openQueue(size_t jobs) {
    // The first job has 50 clips at either length of the queue, so only the number of jobs varies.
    const Batch batch(jobs, 50);
    std::optional<ImportQueueView> queue;
    return secondsOf([&] { Screen(queue.emplace(*batch.model)); });
}

double updateQueue(size_t jobs, size_t clips) {
    const Batch batch(jobs, clips);
    ImportQueueView queue(*batch.model);
    const Screen screen(queue);
    return secondsOf([&] {
        for (int update = 0; update < updates; ++update) {
            // Only the first job changes, however long the queue, so the same update is asked of
            // the view at both sizes.
            batch.model->jobs.modify([&](auto& all) { all.front().progress = 1.0 * update / updates; });
            settle();
        }
    });
}

double tilesMade(int clips) {
    ModelFixture fixture;
    fixture.review({fixture.makeLargeShoot("1 Elm Road", clips)});
    ClipBrowserView browser(*fixture.model, fixture.shootAt(0).id);
    // The count is read with the browser at its first position, without scrolling.
    return Screen(browser).find<LazyList>("clip-grid").madeCount();
}

double rowsMade(size_t jobs) {
    const Batch batch(jobs, 50);
    ImportQueueView queue(*batch.model);
    return Screen(queue).find<LazyList>("job-list").madeCount();
}

} // namespace

int main(int argc, char** argv) {
    const Sandbox sandbox;
    const QApplication application(argc, argv);
    installTheme();

    using std::bind_front;
    bench::Report report("Clip browser and queue");
    // The clips grow a hundredfold: a cost in step with them would bring the ratio near 100, while
    // one that does not depend on them stays near 1.
    report.ratio("open the browser: 5,000 clips to 50", bind_front(openBrowser, 5000), bind_front(openBrowser, 50), 3);
    report.ratio("progress under the browser: 5,000 clips to 50", bind_front(updateUnderBrowser, 5000),
                 bind_front(updateUnderBrowser, 50), 3);
    report.figure("tiles made for 5,000 clips", tilesMade(5000), "tiles", 12);
    report.ratio("open the queue: 500 jobs to 5", bind_front(openQueue, 500), bind_front(openQueue, 5), 3);
    // Here both the jobs and the clips of the running one grow a hundredfold.
    report.ratio("progress in the queue: 500 jobs, 5,000 clips to 5, 50", bind_front(updateQueue, 500, 5000),
                 bind_front(updateQueue, 5, 50), 3);
    report.figure("rows made for 500 jobs", rowsMade(500), "rows", 5);
    return report.status();
}
