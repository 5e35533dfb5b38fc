#pragma once

#include "platform/dates.h"
#include "platform/path.h"

#include <cstdint>
#include <optional>

// Questions about files. Any thread; failures are `SystemError`s.

namespace velmora {

enum class FileType { regular, directory, symbolicLink, other };

/// An item's own attributes: a symbolic link is reported as a link.
struct FileInfo {
    FileType type = FileType::other;
    std::int64_t bytes = 0;
    Time modified;
    std::optional<Time> created;
    /// Names the item on its volume. It lasts across remounts and, where the volume keeps birth times, differs for an
    /// item that was deleted and made again. An inode number does neither.
    std::uint64_t number = 0;
    /// False where the volume left out the type, size, modification time or number, which are then made up.
    bool complete = true;
};

FileInfo fileInfo(const Path& path);
std::optional<FileInfo> tryFileInfo(const Path& path);

/// These follow links, and answer false where they cannot tell.
bool pathExists(const Path& path);
bool isFolder(const Path& path);
bool isExecutableFile(const Path& path);

/// True for a link whose target is missing, too.
bool entryExists(const Path& path);

/// True only where nothing has that name, and not where the volume fails to answer.
bool certainlyAbsent(const Path& path);

/// Whether both lead to one file, through whatever links and mounts.
bool sameFile(const Path& one, const Path& other);

/// The path with every link resolved; none if nothing exists there.
std::optional<Path> resolvedPath(const Path& path);

} // namespace velmora
