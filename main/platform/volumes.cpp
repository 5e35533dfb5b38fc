/*
 * Finds the volume of a location by climbing from its resolved path, or from the path as given
 * when that fails, until a folder is a mount point; the first match is therefore the innermost.
 */
#include "platform/volumes.h"

#include "platform/file_info.h"

#include <algorithm>

namespace velmora {

std::optional<MountedVolume> Volumes::holding(const Path& location) const {
    const std::vector<MountedVolume> volumes = mounted();
    for (Path folder = resolvedPath(location).value_or(location);; folder = folder.parent_path()) {
        if (const auto match = std::ranges::find(volumes, folder, &MountedVolume::point); match != volumes.end())
            return *match;
        if (!folder.has_relative_path())
            return std::nullopt;
    }
}

} // namespace velmora
