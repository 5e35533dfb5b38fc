#pragma once

#include "platform/dates.h"
#include "platform/file_info.h"
#include "platform/json_fwd.h"
#include "platform/path.h"

#include <QString>

#include <cstdint>
#include <optional>

// What pins an approval to the very files, folders and drives that the user reviewed. Any thread.

namespace velmora {

/// Names one file or folder on one volume: "<volume identity or unknown>:<file number>". It lasts across remounts, and
/// differs for another item at the same path. None if the item cannot be read.
std::optional<QString> folderIdentity(const Path& item);

/// The UUID of the volume that holds `location`; none if it cannot be read.
std::optional<QString> volumeIdentity(const Path& location);

/// One source file as it was at approval.
struct ApprovedSource {
    Path url;
    std::int64_t bytes = 0;
    Time modified;
    std::optional<QString> identity;

    /// Takes the snapshot. Throws `ProjectError` for anything but a regular file, `SystemError` if it cannot be read.
    static ApprovedSource of(const Path& url);

    /// Throws unless the file is still the approved one, unchanged.
    void validate() const;

    /// Whether a file has the approved size and, to within a millisecond, the approved time.
    bool matches(const FileInfo& file) const;

    bool operator==(const ApprovedSource&) const = default;
};

void to_json(Json& json, const ApprovedSource& source);
void from_json(const Json& json, ApprovedSource& source);

} // namespace velmora
