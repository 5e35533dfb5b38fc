/*
 * Records a file's size, modification time and identity at approval, and later tests the file on
 * disk against that record. `of` and `validate` read the file through the same helper, so both
 * refuse anything but a regular file. The two JSON functions share one field list, which keeps the
 * written and the read keys the same.
 */
#include "model/approved_source.h"

#include "ingest/project_error.h"
#include "platform/json.h"
#include "platform/volume.h"

namespace velmora {
namespace {

// The limit itself is excluded: times 0.4 ms apart match, times 1 ms apart do not.
constexpr std::chrono::milliseconds timeTolerance(1);

QString identityOf(const Path& item, const FileInfo& info) {
    // Without a volume UUID, file number 42 becomes "unknown:42" rather than no identity.
    return volumeIdentity(item).value_or("unknown") + ":" + QString::number(info.number);
}

FileInfo approvableFile(const Path& url) {
    const FileInfo info = fileInfo(url);
    if (info.type != FileType::regular)
        throw fail("Cannot approve " + fileName(url) + ". Choose a readable original file.");
    return info;
}

void sourceFields(auto& json, auto& source, auto field) {
    field(json, "url", source.url);
    field(json, "bytes", source.bytes);
    field(json, "modified", source.modified);
    field(json, "identity", source.identity);
}

} // namespace

std::optional<QString> folderIdentity(const Path& item) {
    const auto info = tryFileInfo(item);
    return info ? std::optional(identityOf(item, *info)) : std::nullopt;
}

std::optional<QString> volumeIdentity(const Path& location) {
    return volumeUUID(location);
}

ApprovedSource ApprovedSource::of(const Path& url) {
    const FileInfo info = approvableFile(url);
    return {.url = url, .bytes = info.bytes, .modified = info.modified, .identity = identityOf(url, info)};
}

void ApprovedSource::validate() const {
    const FileInfo info = approvableFile(url);
    // Tested before size and time, so a replacement gets its own message even when both of those
    // agree. A record without an identity skips this test.
    if (identity && identity != identityOf(url, info))
        throw fail(fileName(url) + " was replaced after approval. Review the source again.");
    if (!matches(info))
        throw fail(fileName(url) + " changed after review. Remove this queued job and review the card again.");
}

bool ApprovedSource::matches(const FileInfo& file) const {
    return file.bytes == bytes && std::chrono::abs(file.modified - modified) < timeTolerance;
}

void to_json(Json& json, const ApprovedSource& source) {
    sourceFields(json, source, put);
}

void from_json(const Json& json, ApprovedSource& source) {
    sourceFields(json, source, take);
    // A size of 0 is accepted, as an empty regular file can be approved.
    if (source.bytes < 0)
        throw JsonError("a size is negative");
}

} // namespace velmora
