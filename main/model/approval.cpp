/*
 * Turns reviewed shoots into import jobs, all or none. `approveGroups` has an `Approval` plan
 * every shoot on a copy of the queue, where each shoot yields a project job, a photo job or both.
 * A refusal throws and abandons the copy, so the model's own queue is replaced only once the whole
 * batch has passed and `commitJobs` accepts it. After that the shoots are tied to their jobs. The
 * three entry points at the end differ in which shoots they pass and in whether they then show the
 * queue or start it.
 */
#include "ingest/locations.h"
#include "ingest/projects.h"
#include "ingest/sidecars.h"
#include "model/import_model.h"
#include "platform/labels.h"

#include <algorithm>
#include <span>

namespace velmora {
namespace {

/// Builds the jobs of one approval behind a copy of the queue. It changes nothing, and throws at the first refusal.
class Approval {
public:
    Approval(const ImportModel& model, Path source) : model_(model), source_(std::move(source)), queue_(*model.jobs) {
        requireDirectory(source_);
    }

    void add(const ShootGroup& shoot) {
        // Locked shoots and repeated ids are passed over without an error; `approveGroups` notices
        // if nothing was added at all.
        if (isLocked(shoot) || !added_.insert(shoot.id).second)
            return;
        // Decides the split. With sending on, 10 videos and 30 photos become a project job of 10
        // and a photo job of 30; with it off, one project job of 40.
        const bool sendPhotos = model_.photosToEditors(shoot);
        std::vector<MediaClip> forProject;
        std::vector<MediaClip> forEditors;
        for (const MediaClip& clip : shoot.clips)
            if (clip.included)
                (sendPhotos && clip.kind() == MediaKind::photo ? forEditors : forProject).push_back(clip);

        if (forProject.empty() && forEditors.empty())
            throw fail("Choose at least one clip in each shoot before approving the batch.");
        if (!forProject.empty())
            addProjectJob(shoot, std::move(forProject));
        if (!forEditors.empty())
            addPhotoJob(shoot, std::move(forEditors));
    }

    // Callable only on an expiring `Approval`, since it empties the queue that later planning
    // would search.
    std::vector<ImportJob> queue() && { return std::move(queue_); }

private:
    void addProjectJob(const ShootGroup& shoot, std::vector<MediaClip> clips) {
        requireDirectory(*model_.root);
        ImportJob job = draft(shoot, std::move(clips));
        job.sortMedia = shoot.sortMedia;
        job.proxyPreset = shoot.proxyPreset;
        job.bookingID = shoot.bookingID;
        job.shootKey = model_.shootKey(shoot);
        planProject(job, shoot.existing);
        planBackup(job);
        pinAndAppend(std::move(job), *model_.root);
    }

    // Goes by the photo root alone: no template, project list or backup folder is consulted, so a
    // shoot of photos only can be approved without them.
    void addPhotoJob(const ShootGroup& shoot, std::vector<MediaClip> clips) {
        ImportJob job = draft(shoot, std::move(clips));
        const Path root = model_.photoRoot();
        if (!pathExists(root))
            throw fail("The AutoHDR folder isn't available: " + pathText(root) +
                       ". Check Dropbox is running, or turn off Send photos to AutoHDR.");
        job.autoHDR = true;
        // Here `createNew` speaks of the folder under the photo root, not of a project.
        job.createNew = !pathExists(root / toPath(job.projectName));
        pinAndAppend(std::move(job), root);
    }

    ImportJob draft(const ShootGroup& shoot, std::vector<MediaClip> clips) const {
        // `time_` is taken once per `Approval`, so all jobs of a batch carry the same creation
        // time.
        return {.groupID = shoot.id,
                .created = time_,
                .projectName = cleanName(shoot.name),
                .sourceRoot = source_,
                .camera = shoot.camera,
                .clips = std::move(clips)};
    }

    /// Decides whether the project is there, is made by an earlier job, or is made by this one.
    void planProject(ImportJob& job, bool addsToExisting) const {
        const QString& name = job.projectName;
        const Path project = *model_.root / toPath(name);
        const auto maker = jobMaking(name);
        // A project that an earlier job will make counts as existing, though it is not in the
        // model's list yet.
        if (addsToExisting && !maker && !model_.existingProjects->contains(name))
            throw fail("Choose an existing project for " + name + ".");

        // A folder on the disk settles the matter: the job then neither creates the project nor
        // waits for another job.
        if (pathExists(project)) {
            if (!addsToExisting)
                throw fail("“" + name + "” already exists. Select Add to existing project before approving it.");
            requireDirectory(project);
            return;
        }
        // Two new shoots named "Mill" in one batch: the first finds no maker and gets `createNew`;
        // the second finds the first in `queue_` and depends on it instead of creating the project
        // twice.
        job.dependsOn = maker;
        job.createNew = !addsToExisting && !maker;
        // Only the job that creates a project needs the template, so adding to one works without
        // it.
        if (job.createNew && !pathExists(templateURL(*model_.root)))
            throw fail("No template folder yet. Open Settings and choose or create one.");
    }

    std::optional<Uuid> jobMaking(const QString& projectName) const {
        // Searches from the back, so that the latest maker is the one waited for. Photo jobs are
        // left out because their `createNew` concerns another folder.
        const auto maker = std::find_if(queue_.rbegin(), queue_.rend(), [&](const ImportJob& job) {
            return job.projectName == projectName && !job.isPhotoJob() && (job.createNew || job.projectPrepared);
        });
        return maker == queue_.rend() ? std::nullopt : std::optional(maker->id);
    }

    void planBackup(ImportJob& job) const {
        // With backup off both fields stay unset, and a leftover path in the settings is ignored.
        if (!*model_.backupEnabled)
            return;
        if (model_.backupPath->isEmpty())
            throw fail("Choose a backup folder or turn off the second copy before approving.");
        job.backupRoot = standardized(toPath(*model_.backupPath));
        job.backupVolumeID = volumeIdentity(*job.backupRoot);
    }

    /// Records the files, folders and drives as they are now, and checks the job as the batch will.
    void pinAndAppend(ImportJob job, const Path& root) {
        // Takes in the files that belong to the clips as well as the clips themselves, so this
        // list can be longer than `clips`.
        for (const Path& file : associatedFiles(job.clips, model_.files))
            job.files.push_back(ApprovedSource::of(file));
        job.sourceVolumeID = volumeIdentity(source_);
        job.sourceRootIdentity = folderIdentity(source_);
        job.projectsVolumeID = volumeIdentity(root);
        job.destinationIdentity = folderIdentity(root / toPath(job.projectName));
        // The checks come after the identities are filled in and before the job is appended, so a
        // job that fails them never enters `queue_`.
        job.validateSources();
        job.validateDestinations(root);
        queue_.push_back(std::move(job));
    }

    const ImportModel& model_;
    const Path source_;
    const Time time_ = currentTime();
    std::vector<ImportJob> queue_;
    std::set<Uuid> added_;
};

std::vector<Uuid> listOf(const std::optional<Uuid>& id) {
    // No selection gives an empty list, which `approveGroups` turns down.
    return id ? std::vector{*id} : std::vector<Uuid>();
}

} // namespace

bool ImportModel::photosToEditors(const ShootGroup& group) const {
    // The shoot's own choice wins, even if the photo folder is missing; `addPhotoJob` then refuses
    // with a message. The default is more careful and applies only with a photo included and the
    // folder present.
    if (group.autoHDR)
        return *group.autoHDR;
    return Prefs::photosOnByDefault() && summary(group).includedOf(MediaKind::photo) > 0 && pathExists(photoRoot());
}

bool ImportModel::approveGroups(const std::vector<Uuid>& ids, bool whileCopying) {
    // `whileCopying` lets shoots join a running batch: then only a scan stands in the way,
    // otherwise anything that makes the model busy.
    if ((whileCopying ? *scanning : busy()) || ids.empty() || !*source || !stateFilesUsable())
        return false;

    std::vector<ImportJob> queue;
    const bool accepted = attempt([&] {
        Approval approval(*this, **source);
        for (const Uuid& id : ids)
            if (const ShootGroup* group = shoot(id))
                approval.add(*group);
        queue = std::move(approval).queue();
    });
    // Read before the commit changes `jobs`. With 3 jobs before and 5 after it is 3, so the span
    // below covers the last two. An unchanged size means that every shoot was locked or unknown.
    const size_t firstNew = jobs->size();
    if (!accepted || queue.size() == firstNew || !commitJobs(std::move(queue)))
        return false;

    const auto added = std::span(*jobs).subspan(firstNew);
    for (const ImportJob& queued : added) {
        editShoot(queued.groupID, [&](ShootGroup& group) {
            group.queuedJobID = queued.id;
            // The shoot takes over the cleaned name, so that it agrees with the folder its job
            // uses.
            group.name = queued.projectName;
        });
    }
    // Remembered per card, from the first job of the batch; without a card id there is nothing to
    // file it under.
    if (*rememberCamera && cardID)
        Prefs::store().set(Prefs::Key::cameraPrefix + *cardID, added.front().camera);
    error = std::nullopt;
    status = counted(std::ssize(added), "shoot") + " approved. Open the queue to start the batch.";
    return true;
}

void ImportModel::enqueueCurrent() {
    if (approveGroups(listOf(*selectedID)))
        showQueue = true;
}

void ImportModel::enqueueAllReviewed() {
    std::vector<Uuid> named;
    // Goes by name and lock, not by selection. The batch still stands or falls together: one
    // refused shoot keeps the others out of the queue.
    for (const ShootGroup& group : *groups)
        if (!isLocked(group) && isNamed(group))
            named.push_back(group.id);
    if (approveGroups(named))
        showQueue = true;
}

void ImportModel::importCurrent() {
    // Starts the queue only after an approval, so a refusal does not set off jobs that were
    // already waiting.
    if (approveGroups(listOf(*selectedID)))
        startQueue();
}

} // namespace velmora
