/*
 * Turns the model's state into the texts, icons and permissions that the queue's views show.
 * jobRowContent does this for one job and queueContent for the whole list; both return plain
 * values and leave the model unchanged. The results do not follow later changes, so callers have
 * to ask again on each refresh.
 */
#include "interface/queue/queue_content.h"

#include "model/import_model.h"
#include "platform/labels.h"

#include <algorithm>

namespace velmora {

Symbol statusIcon(JobStatus status) {
    // Waiting leaves the switch and gets the clock below, as would a value outside the
    // enumeration. Without a default label, a compiler can warn when a new status is not handled.
    switch (status) {
    case JobStatus::waiting:
        break;
    case JobStatus::importing:
        return "arrow.down.circle";
    case JobStatus::makingProxies:
        return "film";
    case JobStatus::paused:
        return "pause.circle";
    case JobStatus::failed:
        return "exclamationmark.triangle";
    case JobStatus::done:
        return "checkmark.circle.fill";
    }
    return "clock";
}

Color statusColor(JobStatus status) {
    // Activity is tested first and so decides the colour for every status that isActive accepts.
    // What is neither active, failed nor done ends up secondary.
    if (isActive(status))
        return UIStyle::accent;
    if (status == JobStatus::failed)
        return UIStyle::orange;
    return status == JobStatus::done ? UIStyle::green : UIStyle::secondary;
}

JobRowContent jobRowContent(const ImportModel& model, const ImportJob& job) {
    const bool idle = !*model.queueRunning;
    const QString sorting = job.sortMedia ? "Sorted by media type" : "Original camera folder";
    // Progress is empty unless the job is active, which hides the bar even if the job has kept a
    // figure. A retry without proxies needs an idle queue, a stopped job, proxies switched on and
    // at least one imported file. A photo job's destination lies under the photo root, any other
    // under the main root.
    return {
        .id = job.id,
        .name = job.projectName,
        .status = job.status,
        .destination = pathText((job.isPhotoJob() ? model.photoRoot() : *model.root) / toPath(job.projectName)),
        .source = "Source: " + pathText(job.sourceRoot),
        .media = job.camera + " · " + QString::number(job.clips.size()) + " clips · " + byteLabel(model.byteCount(job)),
        .options = sorting + " · Proxies: " + label(job.proxyPreset),
        .backup = job.backupRoot ? "Verified backup: " + pathText(*job.backupRoot) : QString(),
        .progress = isActive(job.status) ? std::optional(job.progress) : std::nullopt,
        .message = job.message,
        .canRetryWithoutProxies =
            idle && isStopped(job.status) && job.proxyPreset != ProxyPreset::off && !job.importedFiles.empty(),
        .canRemove = idle && !isActive(job.status),
    };
}

QueueContent queueContent(const ImportModel& model) {
    const std::vector<ImportJob>& jobs = *model.jobs;
    const auto done = std::ranges::count(jobs, JobStatus::done, &ImportJob::status);
    const bool hasWaiting = std::ranges::count(jobs, JobStatus::waiting, &ImportJob::status) > 0;
    // One stopped job is enough to turn the title into "Resume batch", even if others are still
    // waiting.
    const bool hasRetry = std::ranges::any_of(jobs, isStopped, &ImportJob::status);
    // With three jobs, one done, one waiting and one stopped, the tally is "3 shoots · 1 complete"
    // and the batch can start unless the model is busy. Clearing needs a finished job and a queue
    // that is not running.
    return {
        .tally = QString("%1 shoots · %2 complete").arg(jobs.size()).arg(done),
        .activity = model.transferDetail->isEmpty() ? *model.status : *model.transferDetail,
        .startTitle = hasRetry ? "Resume batch" : "Start batch",
        .canStart = !model.busy() && (hasWaiting || hasRetry),
        .canClear = !*model.queueRunning && done > 0,
    };
}

} // namespace velmora
