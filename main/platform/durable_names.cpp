#include "platform/durable_names.h"

#include "platform/error.h"
#include "platform/file_info.h"
#include "platform/file_operations.h"
#include "platform/mount_table.h"

namespace velmora {
namespace {

/// A folder that we may pass through but not open is not one that this user has just made.
void syncFolderIfPermitted(const Path& folder) {
    try {
        syncFolder(folder);
    } catch (const SystemError& error) {
        if (error.code() != EACCES)
            throw;
    }
}

} // namespace

void DurableNames::secure(const Path& path) {
    const auto resolved = resolvedPath(path);
    if (!resolved)
        throwSystemError("find", path);
    const MountRef mount = mountHolding(*resolved);
    for (Path name = *resolved; name.has_relative_path() && !(mount && name == mount->point);
         name = name.parent_path()) {
        if (secured_.contains(name.native()))
            continue;
        syncFolderIfPermitted(name.parent_path());
        secured_.insert(name.native());
    }
}

} // namespace velmora
