#pragma once

#include "platform/child_process.h"
#include "platform/descriptor.h"
#include "support/sandbox.h"

#include <optional>
#include <string>

/// Put this first in a test that needs an `ExfatVolume`.
#define SKIP_WITHOUT_EXFAT()                                                                                           \
    if (const auto obstacle = ::velmora::test::ExfatVolume::obstacle())                                                \
    GTEST_SKIP() << *obstacle

namespace velmora::test {

/// A real exFAT volume on a loop device, with a UUID of its own. It is mounted from the start, where only this process
/// and its children see it. Neither the mount nor the device outlives the process, however that ends. Main thread.
class ExfatVolume {
public:
    enum class Access { readWrite, readOnly };

    /// Why this machine cannot give one, if it cannot.
    static std::optional<std::string> obstacle();

    /// Mounts on a folder named `label`, which has at most 11 characters. The image is sparse, so size costs nothing;
    /// an import wants 64 MiB to spare.
    explicit ExfatVolume(const std::string& label = "CARD", int mebibytes = 128);
    ~ExfatVolume();

    /// Where it is mounted, or last was.
    const Path& path() const { return point_; }
    Path operator/(const Path& relative) const { return point_ / relative; }

    /// Such as /dev/loop3. The same for as long as this object lives.
    const Path& device() const { return device_; }

    /// The file behind the device. What is written to it gets past every cache above, as damage on a disk does.
    Path image() const { return folder_ / "image"; }

    /// Returns once the volume is clean. The empty folder it was mounted on stays.
    void unmount();

    /// As a cable is pulled: what the driver has not yet handed to the device is lost.
    void pullOut();

    /// Unmounts first if need be.
    void mount(Access access = Access::readWrite) { mountAt(point_, access); }
    void mountAt(const Path& point, Access access = Access::readWrite);

private:
    void attachDevice();

    const TempFolder folder_;
    Path point_;
    Path device_;
    /// The kernel frees the device when its last descriptor closes.
    Descriptor attachment_;
    std::optional<ChildProcess> driver_;
};

} // namespace velmora::test
