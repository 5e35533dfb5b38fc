/*
 * Runs approved jobs one after another. `startQueue` makes stopped jobs wait again and calls
 * `runNextJob`, which picks the first waiting job for `startJob`; that hands the copying to the
 * background, and `finishJob` takes the outcome. Success leads back to `runNextJob`, while failure
 * or cancellation ends the queue. A started queue ends through `endQueue`, which resets the shared
 * running state.
 */
#include "model/import_model.h"
#include "model/job_run.h"
#include "model/report.h"
#include "platform/file_operations.h"

#include <algorithm>

namespace velmora {

void ImportModel::startQueue() {
    if (busy() || queuePendingCount() == 0 || !stateFilesUsable())
        return;
    // Works on a copy, so a failed commit leaves before the running flags, the timer and the
    // status are touched.
    std::vector<ImportJob> queue = *jobs;
    for (ImportJob& each : queue) {
        if (isStopped(each.status)) {
            each.status = JobStatus::waiting;
            each.progress = 0;
        }
    }
    if (!commitJobs(std::move(queue)))
        return;

    // Must be set before `runNextJob`, which returns at once when the queue is not running.
    queueRunning = true;
    queuePauseRequested_ = false;
    queueStarted_ = std::chrono::steady_clock::now();
    error = std::nullopt;
    queueActivity_.emplace("Verifying approved camera imports and editing proxies");
    queueTimer_.start();
    runNextJob();
}

void ImportModel::pauseQueue() {
    if (!*queueRunning)
        return;
    // The queue stays running here. It ends when the worker's outcome arrives or `runNextJob` sees
    // the flag.
    queuePauseRequested_ = true;
    cancellation.cancel();
    status = "Pausing safely. Verified files will be kept.";
}

void ImportModel::runNextJob() {
    if (!*queueRunning)
        return;
    const auto next = std::ranges::find(*jobs, JobStatus::waiting, &ImportJob::status);
    // Tested before the search result, so a pause asked for during the last job ends as paused and
    // skips the ejection.
    if (queuePauseRequested_) {
        endQueue("Batch paused. Resume when ready; verified files are kept.");
    } else if (next != jobs->end()) {
        startJob(next->id);
    } else {
        endQueue("Batch finished. All approved jobs completed; originals remain on their cards.");
        ejectIfFiled();
    }
}

void ImportModel::startJob(Uuid id) {
    editJob(id, [](ImportJob& started) {
        started.status = JobStatus::importing;
        started.progress = 0;
        started.message = "Checking approved sources and destination…";
    });
    // The queue must be saved before copying begins. If that fails, the job must not stay marked
    // as importing, since no worker will finish it.
    if (!attempt([this] { saveJobs(); })) {
        editJob(id, [](ImportJob& unsaved) { unsaved.status = JobStatus::failed; });
        endQueue("Could not save the queue; no new copying started.");
        return;
    }

    importing = true;
    progress = 0;
    // A pause leaves the old token cancelled, so each job needs a new one. It must be in place
    // before the callback below captures it.
    cancellation = Cancellation();
    status = "Importing " + job(id)->projectName + "…";
    // The flag is read on arrival, so that a pause asked for after the worker's last look at it still counts.
    inBackground([run = std::make_shared<JobRun>(*this, *job(id))] { return run->run(); },
                 [this, id, cancel = cancellation](const Outcome<ProxyResult>& outcome) {
                     finishJob(id, outcome, cancel.cancelled());
                 });
}

void ImportModel::showJobProgress(const Uuid& id, double reached, const QString& text) {
    if (!job(id))
        return;
    editJob(id, [&](ImportJob& running) {
        running.progress = reached;
        running.message = text;
    });
    progress = reached;
    status = job(id)->projectName + " · " + text;
}

void ImportModel::finishJob(const Uuid& id, const Outcome<ProxyResult>& outcome, bool cancelled) {
    if (!job(id)) {
        endQueue("Queued job unavailable.");
        return;
    }
    importing = false;
    if (outcome.result)
        continueAfterSuccess(id, *outcome.result, cancelled);
    else
        stopAfterFailure(id, outcome.failure, cancelled);
}

void ImportModel::stopAfterFailure(const Uuid& id, const QString& reason, bool cancelled) {
    editJob(id, [&](ImportJob& stopped) {
        stopped.status = cancelled ? JobStatus::paused : JobStatus::failed;
        stopped.message = reason;
    });
    noteProjectMade(*job(id));
    try {
        saveJobs();
    } catch (const std::exception& failure) {
        // Set even after a pause, and kept by the test below, which would otherwise replace it
        // with the plain reason.
        error = reason + " Queue save also failed: " + errorText(failure);
    }
    if (!cancelled && !*error)
        error = reason;
    endQueue(cancelled ? "Batch paused. Verified copies are kept; resume to continue."
                       : "Batch stopped for review. Remaining jobs are waiting; verified copies are kept.");
}

void ImportModel::continueAfterSuccess(const Uuid& id, const ProxyResult& proxies, bool cancelled) {
    // The job may finish although it was cancelled. It still counts as done, and the pause takes
    // effect before the next one starts.
    queuePauseRequested_ = queuePauseRequested_ || cancelled;
    editJob(id, [&](ImportJob& finished) {
        finished.status = JobStatus::done;
        finished.progress = 1;
        finished.proxyDestinations = proxies.destinations;
        finished.message = successText(finished, proxies);
    });
    const ImportJob& done = *job(id);
    noteProjectMade(done);
    markImportedIfWhole(done);

    const bool recorded = attempt([&] {
        saveJobs();
        writeAtomically(reportURL(), importReport(done, proxies).toStdString());
    });
    if (!recorded) {
        endQueue("Files completed, but saving the final queue/report failed. Review before continuing.");
        return;
    }
    refreshProjects();
    runNextJob();
}

void ImportModel::endQueue(const QString& text) {
    queueRunning = false;
    importing = false;
    queueTimer_.stop();
    queueActivity_.reset();
    transferDetail = QString();
    status = text;
    refreshProjects();
}

void ImportModel::ejectIfFiled() {
    const auto needsTheCard = [this](const ImportJob& each) {
        return each.sourceRoot == *source && each.status != JobStatus::done;
    };
    // Having no groups at all also passes the first test. A failed job from this card holds the
    // eject back; one from another source does not.
    if (*ejectWhenDone && std::ranges::all_of(*groups, &ShootGroup::imported) &&
        std::ranges::none_of(*jobs, needsTheCard))
        ejectSource();
}

void ImportModel::updateTransferDetail() {
    // The steady clock ignores changes to the system time. Part seconds are dropped, so 61.9 s
    // counts as 61 s.
    transferDetail =
        elapsedLine(std::chrono::floor<std::chrono::seconds>(std::chrono::steady_clock::now() - queueStarted_));
}

} // namespace velmora
