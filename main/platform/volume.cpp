/*
 * Answers questions about the volume under a path from two sources: the mount table for identity
 * and format, and statvfs for space. A path without a known mount gives none, while a failing
 * statvfs throws.
 */
#include "platform/volume.h"

#include "platform/error.h"
#include "platform/mount_table.h"

#include <sys/statvfs.h>

#include <algorithm>
#include <limits>

namespace velmora {

std::optional<QString> volumeUUID(const Path& path) {
    const MountRef mount = mountHolding(path);
    if (!mount || mount->tags().uuid.isEmpty())
        return std::nullopt;
    return mount->tags().uuid.toUpper();
}

std::optional<QString> volumeName(const Path& path) {
    const MountRef mount = mountHolding(path);
    if (!mount)
        return std::nullopt;
    const QString name = mount->tags().label.isEmpty() ? fileName(mount->point) : mount->tags().label;
    return name.isEmpty() ? std::nullopt : std::optional(name);
}

std::optional<VolumeSpace> volumeSpace(const Path& path) {
    struct statvfs status {};
    if (::statvfs(path.c_str(), &status) != 0)
        throwSystemError("read the free space of", path);
    // A zero f_frsize would also divide by zero below.
    if (status.f_blocks == 0 || status.f_frsize == 0)
        return std::nullopt;
    const auto bytes = [&](std::uint64_t blocks) {
        // Blocks are capped before the multiplication, so the product fits the signed result. With
        // 4096-byte fragments the cap is 2^51 - 1 blocks.
        const std::uint64_t most = std::numeric_limits<std::int64_t>::max() / status.f_frsize;
        return static_cast<std::int64_t>(std::min(blocks, most) * status.f_frsize);
    };
    return VolumeSpace{.total = bytes(status.f_blocks), .free = bytes(status.f_bavail)};
}

std::optional<std::int64_t> maximumFileSize(const Path& path) {
    const MountRef mount = mountHolding(path);
    // FAT keeps a file's size in 32 bits, so 4294967295 bytes is the largest file it can hold.
    if (mount && (mount->hasFatDriver() || mount->tags().format == "vfat"))
        return std::numeric_limits<std::uint32_t>::max();
    return std::nullopt;
}

} // namespace velmora
