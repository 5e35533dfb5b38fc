#pragma once

#include "ingest/import_records.h"
#include "ingest/shoot.h"
#include "model/approved_source.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

// One approved import, and the checks that hold it to what was approved. Any thread.

namespace velmora {

enum class JobStatus { waiting, importing, makingProxies, paused, failed, done };

QString label(JobStatus status);

/// Whether a worker is on the job.
constexpr bool isActive(JobStatus status) {
    return status == JobStatus::importing || status == JobStatus::makingProxies;
}

/// Whether the job has stopped short and needs to be resumed.
constexpr bool isStopped(JobStatus status) {
    return status == JobStatus::paused || status == JobStatus::failed;
}

struct ImportJob {
    Uuid id = newUuid();
    Uuid groupID;
    /// The time of approval. The two jobs of a shoot whose photos go to AutoHDR have the same.
    Time created;
    QString projectName;
    Path sourceRoot;
    std::optional<QString> sourceVolumeID;
    std::optional<QString> sourceRootIdentity;
    std::optional<QString> projectsVolumeID;
    /// Of the project folder, once that exists.
    std::optional<QString> destinationIdentity;
    /// Whether the project has still to be made from the template.
    bool createNew = false;
    bool projectPrepared = false;
    /// The earlier job whose new project this one copies into.
    std::optional<Uuid> dependsOn;
    QString camera;
    std::vector<MediaClip> clips;
    /// The clips and their sidecars. Never changes after approval.
    std::vector<ApprovedSource> files;
    std::optional<Path> backupRoot;
    std::optional<QString> backupVolumeID;
    bool sortMedia = false;
    ProxyPreset proxyPreset = ProxyPreset::off;
    std::optional<QString> bookingID;
    /// Where the shoot's camera checklist is filed; empty for a photo job.
    QString shootKey;
    JobStatus status = JobStatus::waiting;
    QString message = "Approved and ready to import.";
    /// From 0 to 1, over copying and proxies together.
    double progress = 0;
    std::vector<ImportedFile> importedFiles;
    QString copySummary;
    QStringList proxyDestinations;
    std::optional<bool> autoHDR;

    /// Whether it sends photos to the AutoHDR folder rather than filling a project.
    bool isPhotoJob() const { return autoHDR.value_or(false); }

    /// The part of `progress` that copying fills; proxies fill the rest.
    double copyShare() const { return proxyPreset == ProxyPreset::off ? 1 : 0.85; }

    /// Walks `files`. Views ask `ImportModel::byteCount`, which remembers.
    std::int64_t byteCount() const;

    /// Throws unless the card and each of the files is the approved one.
    void validateSources() const;

    /// Throws unless the drives and the project folder are the approved ones, and lie apart. `root` is the projects
    /// folder, or the AutoHDR folder for a photo job.
    void validateDestinations(const Path& root) const;

    bool operator==(const ImportJob&) const = default;
};

/// Returns the job's project folder, made from the template if the job is to make it and has not yet.
/// `dependencyIdentity` is what the job it depends on recorded of that folder. Throws rather than adopt another folder.
Path prepareQueuedProject(const ImportJob& job, const Path& root,
                          const std::optional<QString>& dependencyIdentity = std::nullopt);

void to_json(Json& json, JobStatus status);
void from_json(const Json& json, JobStatus& status);
void to_json(Json& json, const ImportJob& job);
void from_json(const Json& json, ImportJob& job);

} // namespace velmora
