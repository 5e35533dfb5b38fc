/*
 * Converts jobs and their statuses to JSON and back, gives statuses their shown names and adds up
 * file sizes. One table holds the stored and shown text of a status, and one field list serves
 * both reading and writing, so the two directions cannot drift apart. Reading ends with a check on
 * the sizes, on which the later plain addition relies.
 */
#include "model/import_job.h"

#include "platform/json.h"

#include <algorithm>
#include <array>
#include <limits>

namespace velmora {
namespace {

struct StatusNames {
    JobStatus status;
    std::string_view stored;
    const char* shown;
};

// The stored text is the saved format: changing it makes from_json refuse files written earlier,
// while the shown text may change freely. A new JobStatus needs a row here, because namesOf
// dereferences its search result without testing for the end.
constexpr auto statusNames = std::to_array<StatusNames>({
    {JobStatus::waiting, "waiting", "Ready"},
    {JobStatus::importing, "importing", "Copying & verifying"},
    {JobStatus::makingProxies, "makingProxies", "Making proxies"},
    {JobStatus::paused, "paused", "Paused"},
    {JobStatus::failed, "failed", "Needs attention"},
    {JobStatus::done, "done", "Complete"},
});

const StatusNames& namesOf(JobStatus status) {
    return *std::ranges::find(statusNames, status, &StatusNames::status);
}

// The direction comes from `field`: to_json passes `put` with a const job, from_json passes `take`
// with one to fill. A field added to ImportJob is saved only if it is listed here too.
void jobFields(auto& json, auto& job, auto field) {
    field(json, "id", job.id);
    field(json, "groupID", job.groupID);
    field(json, "created", job.created);
    field(json, "projectName", job.projectName);
    field(json, "sourceRoot", job.sourceRoot);
    field(json, "sourceVolumeID", job.sourceVolumeID);
    field(json, "sourceRootIdentity", job.sourceRootIdentity);
    field(json, "projectsVolumeID", job.projectsVolumeID);
    field(json, "destinationIdentity", job.destinationIdentity);
    field(json, "createNew", job.createNew);
    field(json, "projectPrepared", job.projectPrepared);
    field(json, "dependsOn", job.dependsOn);
    field(json, "camera", job.camera);
    field(json, "clips", job.clips);
    field(json, "files", job.files);
    field(json, "backupRoot", job.backupRoot);
    field(json, "backupVolumeID", job.backupVolumeID);
    field(json, "sortMedia", job.sortMedia);
    field(json, "proxyPreset", job.proxyPreset);
    field(json, "bookingID", job.bookingID);
    field(json, "shootKey", job.shootKey);
    field(json, "status", job.status);
    field(json, "message", job.message);
    field(json, "progress", job.progress);
    field(json, "importedFiles", job.importedFiles);
    field(json, "copySummary", job.copySummary);
    field(json, "proxyDestinations", job.proxyDestinations);
    field(json, "autoHDR", job.autoHDR);
}

/// Only a damaged file holds sizes whose sum overflows.
void requireSummableSizes(const std::vector<ApprovedSource>& files) {
    // Counting down keeps the test within the type. With 10 bytes of room left, a file of 12
    // leaves -2 and is refused, whereas a running sum would already have overflowed.
    std::int64_t room = std::numeric_limits<std::int64_t>::max();
    for (const ApprovedSource& file : files) {
        room -= file.bytes;
        if (room < 0)
            throw JsonError("the sizes are too large");
    }
}

} // namespace

QString label(JobStatus status) {
    return namesOf(status).shown;
}

std::int64_t ImportJob::byteCount() const {
    std::int64_t sum = 0;
    // No overflow test here: a job read from JSON has been through requireSummableSizes.
    for (const ApprovedSource& file : files)
        sum += file.bytes;
    return sum;
}

void to_json(Json& json, JobStatus status) {
    // Text rather than the enumerator's number, so reordering JobStatus does not change the
    // meaning of saved queues.
    json = namesOf(status).stored;
}

void from_json(const Json& json, JobStatus& status) {
    const auto text = decode<std::string>(json);
    // The match is exact. Other text throws instead of falling back to a default, which could show
    // a job in a state it never had.
    const auto names = std::ranges::find(statusNames, text, &StatusNames::stored);
    if (names == statusNames.end())
        throw JsonError("a job has an unknown status");
    status = names->status;
}

void to_json(Json& json, const ImportJob& job) {
    jobFields(json, job, put);
}

void from_json(const Json& json, ImportJob& job) {
    jobFields(json, job, take);
    // Has to follow the field list, which is what fills `files`.
    requireSummableSizes(job.files);
}

} // namespace velmora
