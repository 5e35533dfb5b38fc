#pragma once

#include "platform/file_info.h"
#include "platform/path.h"

#include <functional>
#include <vector>

namespace velmora {

struct FolderEntry {
    Path path;
    /// The entry's own type: a link is not followed.
    FileType type = FileType::other;
};

enum class Hidden { skip, include };

/// The entries directly in `folder`, ordered by name. A name that begins with a dot is hidden. Throws `SystemError`.
std::vector<FolderEntry> listFolder(const Path& folder, Hidden hidden = Hidden::skip);

/// Visits everything below `root` that is not hidden, each folder before its content, and never follows a link.
/// A folder that cannot be listed goes to `unreadable` and the walk goes on. Returns false, having visited nothing,
/// when that is true of `root` itself. What the callbacks throw ends the walk.
[[nodiscard]] bool walkFolder(const Path& root, const std::function<void(const FolderEntry&)>& visit,
                              const std::function<void(const Path&)>& unreadable = {});

} // namespace velmora
