/*
 * Looks up, measures and edits the job queue, and keeps the shoots in step with it. Removing,
 * clearing and retrying work on a copy of the list and hand it to `commitJobs`, which saves it
 * before it replaces the one in memory. Shoots are touched only after that has succeeded. A shoot
 * names just one job in `queuedJobID`, so the other jobs of the same approval are recognized by
 * their shared shoot and creation time.
 */
#include "model/import_model.h"

#include <algorithm>

namespace velmora {
namespace {

bool isUnfinished(const ImportJob& job) {
    return job.status != JobStatus::done;
}

/// Whether an unfinished job has yet to find the project that this one makes.
bool isNeeded(const Uuid& id, const std::vector<ImportJob>& queue) {
    return std::ranges::any_of(queue, [&](const ImportJob& job) { return job.dependsOn == id && isUnfinished(job); });
}

bool approvedTogether(const ImportJob& one, const ImportJob& other) {
    return one.groupID == other.groupID && one.created == other.created;
}

} // namespace

// The pointer leads into `jobs` and holds only until that list is next changed or replaced.
const ImportJob* ImportModel::job(const Uuid& id) const {
    const auto match = std::ranges::find(*jobs, id, &ImportJob::id);
    return match == jobs->end() ? nullptr : &*match;
}

const ImportJob* ImportModel::activeJob() const {
    const auto match = std::ranges::find_if(*jobs, isActive, &ImportJob::status);
    return match == jobs->end() ? nullptr : &*match;
}

int ImportModel::queuePendingCount() const {
    return static_cast<int>(std::ranges::count_if(*jobs, isUnfinished));
}

double ImportModel::queueProgress() const {
    double sum = 0;
    // A finished job counts as 1 whatever its own figure says: one done, one at 0.5 and one at 0
    // give 1.5 / 3 = 0.5.
    for (const ImportJob& each : *jobs)
        sum += isUnfinished(each) ? each.progress : 1;
    return jobs->empty() ? 0 : sum / static_cast<double>(jobs->size());
}

bool ImportModel::commitJobs(std::vector<ImportJob> queue) {
    // A file that could not be loaded is never written over.
    if (queueIssue) {
        error = queueIssue;
        return false;
    }
    return attempt([&] {
        // The save comes first: if it throws, the assignment is skipped and memory still agrees
        // with the file.
        queueStore().save(queue);
        jobs = std::move(queue);
    });
}

void ImportModel::editJob(const Uuid& id, const std::function<void(ImportJob&)>& change) {
    // An unknown identifier is filtered out here, so the search inside always finds its job. The
    // change stays in memory; nothing is saved.
    if (job(id))
        jobs.modify([&](auto& queue) { change(*std::ranges::find(queue, id, &ImportJob::id)); });
}

void ImportModel::removeJob(const Uuid& id) {
    const ImportJob* found = job(id);
    if (busy() || !found || isActive(found->status))
        return;
    if (isNeeded(id, *jobs)) {
        error = "Another queued shoot uses this job's new project. Remove that later job first.";
        return;
    }
    std::vector<ImportJob> queue = *jobs;
    const auto place = queue.begin() + (found - jobs->data());
    // Taken out before the erase, because `releaseShoot` needs the job after `commitJobs` has
    // replaced the list that `found` points into.
    const ImportJob removed = std::move(*place);
    queue.erase(place);
    // If the save fails, the job is still queued and its shoot must stay tied to it.
    if (commitJobs(std::move(queue)))
        releaseShoot(removed);
}

void ImportModel::clearCompletedJobs() {
    if (busy())
        return;
    std::vector<ImportJob> kept;
    // A done job stays while an unfinished one depends on it. The test reads the old, complete
    // queue, so the order of the jobs does not matter.
    std::ranges::copy_if(*jobs, std::back_inserter(kept),
                         [this](const ImportJob& each) { return isUnfinished(each) || isNeeded(each.id, *jobs); });
    commitJobs(std::move(kept));
}

void ImportModel::retryWithoutProxies(const Uuid& id) {
    const ImportJob* found = job(id);
    // Only a stopped job with copies on record qualifies, since the retry is about finishing from
    // those copies.
    if (busy() || !found || !isStopped(found->status) || found->importedFiles.empty())
        return;
    std::vector<ImportJob> queue = *jobs;
    ImportJob& retried = queue[found - jobs->data()];
    retried.proxyPreset = ProxyPreset::off;
    retried.status = JobStatus::waiting;
    retried.message = "Proxy generation turned off. Resume to verify the original copies and finish.";
    if (commitJobs(std::move(queue)))
        startQueue();
}

void ImportModel::noteProjectMade(const ImportJob& maker) {
    // A photo job prepares a folder for the editors, not a project; and an unlocked shoot may have been renamed.
    const ShootGroup* group = shoot(maker.groupID);
    if (group && maker.projectPrepared && !maker.isPhotoJob() && group->name.trimmed() == maker.projectName)
        editShoot(maker.groupID, [](ShootGroup& edited) { edited.existing = true; });
}

bool ImportModel::isQueuedBy(const ShootGroup& group, const ImportJob& part) const {
    const ImportJob* last = group.queuedJobID ? job(*group.queuedJobID) : nullptr;
    // Once the named job has left the queue, its siblings can no longer be matched through it;
    // only its own identifier still is.
    return group.queuedJobID == part.id || (last && approvedTogether(*last, part));
}

void ImportModel::markImportedIfWhole(const ImportJob& done) {
    const ShootGroup* group = shoot(done.groupID);
    // `done` must already be marked done in the list, or it would count as outstanding itself and
    // hold its shoot back.
    const auto isOutstanding = [&](const ImportJob& each) {
        return approvedTogether(each, done) && isUnfinished(each);
    };
    if (!group || !isQueuedBy(*group, done) || std::ranges::any_of(*jobs, isOutstanding))
        return;
    editShoot(done.groupID, [&](ShootGroup& edited) {
        edited.imported = true;
        edited.existing = true;
        edited.result = done.message;
    });
}

void ImportModel::releaseShoot(const ImportJob& removed) {
    const ShootGroup* group = shoot(removed.groupID);
    if (!group || !isQueuedBy(*group, removed))
        return;
    // The finished half of a shoot may go without a trace; the shoot still waits for the other.
    if (!isUnfinished(removed) && group->queuedJobID != removed.id)
        return;
    // Say jobs A and B share an approval and the shoot names B. Removing A unfinished frees the
    // shoot, removing A when done does not, and removing B always does.
    editShoot(removed.groupID, [](ShootGroup& edited) { edited.queuedJobID.reset(); });
    noteProjectMade(removed);
}

} // namespace velmora
