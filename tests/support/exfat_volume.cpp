/*
 * Builds a file-backed exFAT volume: it formats a sparse image, attaches it to a loop device and
 * has a FUSE driver mount that device. A filled `driver_` stands for a mounted volume, and both
 * ways of taking it down empty it. Mounting again reuses the same device, whose descriptor stays
 * open in `attachment_`.
 */
#include "support/exfat_volume.h"

#include "ingest/tools.h"
#include "platform/error.h"
#include "platform/mount_table.h"

#include <fcntl.h>
#include <linux/loop.h>
#include <sys/ioctl.h>
#include <sys/mount.h>

#include <algorithm>

namespace velmora::test {
namespace {

constexpr Seconds patience(60);
constexpr auto formatter = "/sbin/mkfs.exfat";
constexpr auto driverProgram = "/sbin/mount.exfat-fuse";
constexpr auto loopControl = "/dev/loop-control";

Descriptor openForWriting(const Path& path) {
    Descriptor descriptor(::open(path.c_str(), O_RDWR | O_CLOEXEC));
    if (!descriptor)
        throwSystemError("open", path);
    return descriptor;
}

Path freeLoopDevice() {
    // This only reports a free number and reserves nothing, so another process can take the device
    // before it is configured.
    const int number = ::ioctl(openForWriting(loopControl).get(), LOOP_CTL_GET_FREE);
    if (number < 0)
        throwSystemError("get a loop device from", loopControl);
    return "/dev/loop" + std::to_string(number);
}

bool isMounted(const Path& device) {
    return std::ranges::count(currentMounts(), device, &Mount::source) > 0;
}

} // namespace

std::optional<std::string> ExfatVolume::obstacle() {
    if (!Sandbox::hasPrivateMounts())
        return "This process may not mount volumes.";
    try {
        // Both devices are opened just to see whether that is permitted, and closed again at once.
        openForWriting("/dev/fuse");
        openForWriting(freeLoopDevice());
        return std::nullopt;
    } catch (const SystemError& error) {
        return error.what();
    }
}

ExfatVolume::ExfatVolume(const std::string& label, int mebibytes) : point_(folder_ / label) {
    // The shift turns mebibytes into bytes, after widening so that large sizes fit: 128 becomes
    // 134217728.
    std::filesystem::resize_file(writeFile(image()), static_cast<std::uintmax_t>(mebibytes) << 20);
    runProcess(formatter, {"--volume-label", label, image()}, patience);
    attachDevice();
    mount();
}

ExfatVolume::~ExfatVolume() {
    pullOut();
}

void ExfatVolume::attachDevice() {
    // The loop device keeps its own reference to the image, so this descriptor may close on
    // return.
    const Descriptor backing = openForWriting(image());
    loop_config configuration{};
    configuration.fd = backing.get();
    configuration.info.lo_flags = LO_FLAGS_AUTOCLEAR;
    // Another test may take a free device first.
    for (int result = -1; result != 0;) {
        device_ = freeLoopDevice();
        attachment_ = openForWriting(device_);
        result = ::ioctl(attachment_.get(), LOOP_CONFIGURE, &configuration);
        // EBUSY means that another process won the race, so the loop asks for a new number. Any
        // other error is final.
        if (result != 0 && errno != EBUSY)
            throwSystemError("attach", device_);
    }
}

void ExfatVolume::mountAt(const Path& point, Access access) {
    // This must come before `point_` changes, since it unmounts whatever `point_` names. On the
    // first mount there is no driver and it does nothing.
    unmount();
    point_ = point;
    createFolders(point_);
    // Only its debug mode keeps the driver in the foreground, where it dies with this process. It must then get the
    // chance to unmount: killed as the last process of the namespace, it would wait for ever for its own answer.
    driver_.emplace("/usr/bin/setpriv",
                    std::vector<std::string>{"--pdeathsig", "TERM", driverProgram, "-d", "-o",
                                             access == Access::readOnly ? "ro" : "rw", device_, point_},
                    ChildProcess::Streams());
    // The wait for an exit doubles as the pause between two looks at the mount table. A driver
    // that ends before the mount appears has failed.
    while (!isMounted(device_))
        if (driver_->waitForExit(Seconds(0.002)))
            throw std::runtime_error("Could not mount " + device_.native() + ".");
}

void ExfatVolume::unmount() {
    if (!driver_)
        return;
    // Detaching succeeds even while files are open, but the driver runs on until the last one is
    // closed. Its exit is therefore the sign that all is written.
    if (::umount2(point_.c_str(), MNT_DETACH) != 0)
        throwSystemError("unmount", point_);
    if (!driver_->waitForExit(patience))
        throw std::runtime_error("A file on " + point_.native() + " is still open.");
    driver_.reset();
}

void ExfatVolume::pullOut() {
    if (!driver_)
        return;
    // Here the driver goes first, the reverse of `unmount`, so it gets no orderly end in which to
    // write what it holds.
    driver_.reset();
    ::umount2(point_.c_str(), MNT_DETACH);
}

} // namespace velmora::test
