#pragma once

#include "ingest/cancellation.h"
#include "platform/file_info.h"

#include <QString>

#include <functional>

// Digests and the one way in which footage is copied. Any thread but the main one. Refusals are `ProjectError`s,
// failures `SystemError`s.

namespace velmora {

/// What tells whether a file has changed between two moments. A link is not followed.
struct ImportFileState {
    /// Refuses a file of which the volume does not tell all four, since a change to it could go unnoticed.
    explicit ImportFileState(const Path& file);
    explicit ImportFileState(const FileInfo& info)
        : type(info.type), bytes(info.bytes), modified(info.modified), inode(info.number) {}

    FileType type;
    std::int64_t bytes;
    Time modified;
    std::uint64_t inode;

    bool operator==(const ImportFileState&) const = default;
};

/// The state of a file that is about to be read as a source. Refuses anything but a regular file.
ImportFileState sourceState(const Path& source);

/// The file's SHA-256 as 64 lower-case hexadecimal digits. The bytes may come from the page cache.
QString sha256(const Path& file, const Cancellation& cancel = {});

/// The digest of what the disk holds: the file is synced and its cached pages are dropped first. This is the one that
/// can vouch for a copy.
QString sha256OnDisk(const Path& file, const Cancellation& cancel = {});

/// Copies `source` to a hidden name, syncs it, reads it back from the disk, and publishes it as `destination` only if
/// its digest is `expected` and the source has not changed. Durable on return. It never replaces a file, and leaves
/// nothing unverified behind. `progress` gets the fraction done, on this thread.
void verifiedCopy(const Path& source, const Path& destination, const QString& expected, const Cancellation& cancel = {},
                  const std::function<void(double)>& progress = {});

} // namespace velmora
