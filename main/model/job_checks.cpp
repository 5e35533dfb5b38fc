/*
 * Compares a job with the disk as it is now: the source, the queued files, the destination and the
 * backup must still be those approved. Recorded identities catch a swapped drive or folder, and
 * path tests keep the places inside or apart from each other as required. The preparation of a
 * project repeats the destination checks before it creates or accepts a folder. A failed check
 * throws a sentence meant for the user.
 */
#include "ingest/locations.h"
#include "ingest/project_error.h"
#include "ingest/projects.h"
#include "model/import_job.h"
#include "platform/error.h"
#include "platform/file_operations.h"

namespace velmora {
namespace {

/// Where approval could record nothing, nothing is held against the job.
bool differs(const std::optional<QString>& approved, const std::optional<QString>& present) {
    // An approved identity that can no longer be read counts as different, since a filled optional
    // never equals an empty one.
    return approved && approved != present;
}

void validateBackup(const ImportJob& job, const Path& backup, const Path& root) {
    requireDirectory(backup);
    if (differs(job.backupVolumeID, volumeIdentity(backup)))
        throw fail("Reconnect the approved backup drive before continuing.");
    // Tested against the whole projects folder, not just this job's project, so a backup inside
    // some other project is refused too.
    if (overlapping(backup, root) || overlapping(backup, job.sourceRoot))
        throw fail("The backup must be separate from the card and projects folder.");
}

bool createdBy(const ImportJob& job, const Path& project) {
    const Path marker = project / ownerMarkerName;
    try {
        // Containment is tested before the read, so a marker that leads out of the project is not
        // opened. The contents must equal the id exactly; even a trailing newline would fail.
        return contained(marker, project) && readFile(marker) == uuidText(job.id).toStdString();
    } catch (const SystemError&) {
        return false;
    }
}

} // namespace

void ImportJob::validateSources() const {
    requireDirectory(sourceRoot);
    if (differs(sourceRootIdentity, folderIdentity(sourceRoot)))
        throw fail("The approved source folder was replaced. Review the card again.");
    if (differs(sourceVolumeID, volumeIdentity(sourceRoot)))
        throw fail(
            "The source drive is different from the card you approved. Reconnect the original card or review it again.");

    // Both paths are resolved before they are compared, and one that cannot be resolved counts as
    // outside. The root is resolved once for all the files.
    const auto resolvedRoot = containmentPath(sourceRoot);
    for (const ApprovedSource& file : files) {
        const auto resolved = containmentPath(file.url);
        if (!resolvedRoot || !resolved || !liesWithin(*resolved, *resolvedRoot))
            throw fail("A queued file is outside its approved source.");
        file.validate();
    }
}

void ImportJob::validateDestinations(const Path& root) const {
    requireDirectory(root);
    if (differs(projectsVolumeID, volumeIdentity(root)))
        throw fail("The projects drive is different from the one you approved. Reconnect the intended drive.");

    // prepareQueuedProject and JobRun::prepareProject build this path in the same way. They must
    // stay alike, or the folder checked would not be the folder filled.
    const Path project = root / toPath(cleanName(projectName));
    if (!contained(project, root) || overlapping(project, sourceRoot))
        throw fail("The approved project must be separate from its source card and stay inside Projects.");
    // Nothing is compared until an identity has been recorded, which lets a project that has yet
    // to be made pass.
    if (differs(destinationIdentity, folderIdentity(project)))
        throw fail(
            "The destination project was replaced or moved after approval. Remove the queued job and review its destination.");
    if (backupRoot)
        validateBackup(*this, *backupRoot, root);
}

Path prepareQueuedProject(const ImportJob& job, const Path& root, const std::optional<QString>& dependencyIdentity) {
    job.validateDestinations(root);
    Path project = root / toPath(cleanName(job.projectName));
    // The missing identity is tested separately because two empty optionals are equal: without
    // that, an unprepared dependency and an absent folder would pass as a match.
    if (job.dependsOn && (!dependencyIdentity || dependencyIdentity != folderIdentity(project)))
        throw fail(
            "The project created by the earlier job was moved or replaced. Remove this queued job and review the destination.");

    // An existing project must be there, and a new one is created if its path is free. If the path
    // is taken, only this job's own marker is accepted, so that a run can resume after stopping
    // between making the folder and saving that fact.
    if (!job.createNew)
        requireDirectory(project);
    else if (!pathExists(project))
        createProject(job.projectName, root, job.id);
    else if (!createdBy(job, project))
        throw fail(
            "This project already exists and was not created by this queued job. Remove the job and choose Add to existing project.");
    return project;
}

} // namespace velmora
