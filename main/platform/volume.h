#pragma once

#include "platform/path.h"

#include <QString>

#include <cstdint>
#include <optional>

// Questions about the volume that holds an existing location. Any thread.

namespace velmora {

/// Upper case. The same at every mount; none where the volume has no UUID or it cannot be read.
std::optional<QString> volumeUUID(const Path& path);

/// The volume's label, else the name of the folder it is mounted on; none for an unlabelled root volume.
std::optional<QString> volumeName(const Path& path);

struct VolumeSpace {
    std::int64_t total = 0;
    /// What this user may still write.
    std::int64_t free = 0;
};

/// None where the volume states no size. Throws `SystemError`.
std::optional<VolumeSpace> volumeSpace(const Path& path);

/// None where no file that a camera makes could reach the limit.
std::optional<std::int64_t> maximumFileSize(const Path& path);

} // namespace velmora
