#pragma once

#include "platform/path.h"

#include <QString>

#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

// The kernel's mounts. Any thread. The table is read again whenever the kernel has changed it, so nothing that is
// remembered of one card is ever told of the next one in the same reader.

namespace velmora {

class Mount {
public:
    /// What the volume says of itself; each is empty where it says nothing.
    struct Tags {
        QString uuid;
        QString label;
        QString format;
    };

    std::uint64_t id = 0;
    /// Where it is mounted.
    Path point;
    /// The folder of the volume that shows at `point`.
    Path root;
    /// Usually a device, such as /dev/sdb1.
    Path source;
    /// The driver: "ext4", "vfat", "fuseblk".
    std::string driver;

    /// Whether the driver is the kernel's for FAT12, FAT16 and FAT32.
    bool hasFatDriver() const { return driver == "vfat" || driver == "msdos"; }

    /// Whether a file has the same inode number after a remount.
    bool keepsInodes() const;

    /// Read from the device on first use.
    const Tags& tags() const;

private:
    mutable std::once_flag probed_;
    mutable Tags tags_;
};

using MountRef = std::shared_ptr<const Mount>;

/// In mount order.
std::vector<MountRef> currentMounts();

/// Null if there is none.
MountRef mountWithID(std::uint64_t id);

/// The mount that holds what exists at `path`, following links. Null if nothing does.
MountRef mountHolding(const Path& path);

} // namespace velmora
