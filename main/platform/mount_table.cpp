/*
 * Answers which mounts exist and which one holds a path, from a list that is read again only after
 * the kernel has reported a change. The lookups go through withMounts, which guards the list with
 * a lock. The tags of a mount are costly, so they are read from its device on first request and
 * kept in that object; a fresh list starts without them.
 */
#include "platform/mount_table.h"

#include "platform/descriptor.h"
#include "platform/file_info.h"

#include <blkid.h>
#include <fcntl.h>
#include <libmount.h>
#include <poll.h>
#include <sys/stat.h>

#include <algorithm>

namespace velmora {
namespace {

constexpr const char* mountInfo = "/proc/self/mountinfo";

const char* orEmpty(const char* text) {
    return text ? text : "";
}

std::vector<MountRef> readMounts() {
    const std::unique_ptr<libmnt_table, void (*)(libmnt_table*)> table(mnt_new_table_from_file(mountInfo),
                                                                       mnt_unref_table);
    const std::unique_ptr<libmnt_iter, void (*)(libmnt_iter*)> cursor(mnt_new_iter(MNT_ITER_FORWARD), mnt_free_iter);
    std::vector<MountRef> mounts;
    // Without a table or a cursor the list stays empty, which makes withMounts read again at its
    // next call.
    for (libmnt_fs* entry = nullptr; table && cursor && mnt_table_next_fs(table.get(), cursor.get(), &entry) == 0;) {
        auto mount = std::make_shared<Mount>();
        mount->id = mnt_fs_get_id(entry);
        mount->point = orEmpty(mnt_fs_get_target(entry));
        mount->root = orEmpty(mnt_fs_get_root(entry));
        mount->source = orEmpty(mnt_fs_get_source(entry));
        mount->driver = orEmpty(mnt_fs_get_fstype(entry));
        mounts.push_back(std::move(mount));
    }
    return mounts;
}

/// Calls `ask` with the mounts as they are now.
template <class Question>
auto withMounts(Question ask) {
    static std::mutex mutex;
    static const Descriptor changes(::open(mountInfo, O_RDONLY | O_CLOEXEC));
    static std::vector<MountRef> mounts;

    const std::lock_guard lock(mutex);
    pollfd change{.fd = changes.get(), .events = POLLPRI};
    // The kernel reports a change once for this open descriptor. Polling before reading means that
    // a change during the read shows up at the next call.
    if (::poll(&change, 1, 0) != 0 || mounts.empty())
        mounts = readMounts();
    // Runs under the lock, so the question must not lead back into withMounts, which would
    // deadlock.
    return ask(mounts);
}

/// Reads the device itself, which takes rights that most users lack.
std::optional<Mount::Tags> probeDevice(const Path& device) {
    const std::unique_ptr<blkid_struct_probe, void (*)(blkid_probe)> probe(
        blkid_new_probe_from_filename(device.c_str()), blkid_free_probe);
    // Finding nothing, or contradictory signatures, counts as failure too, and readTags then turns
    // to the links of udev.
    if (!probe || blkid_do_safeprobe(probe.get()) != 0)
        return std::nullopt;
    const auto value = [&](const char* name) {
        const char* text = nullptr;
        return blkid_probe_lookup_value(probe.get(), name, &text, nullptr) == 0 ? QString::fromUtf8(text) : QString();
    };
    return Mount::Tags{.uuid = value("UUID"), .label = value("LABEL"), .format = value("TYPE")};
}

/// The name of the link to `device` that udev keeps in `folder`, with its \xNN escapes undone.
QString linkName(const Path& folder, const Path& device) {
    std::error_code error;
    for (std::filesystem::directory_iterator link(folder, error), end; link != end; link.increment(error)) {
        if (resolvedPath(link->path()) != device)
            continue;
        QByteArray name = QByteArray::fromStdString(link->path().filename().native());
        // A literal percent sign is escaped first so that it survives the decoding: "50%\x20off"
        // becomes "50%25%20off" and then "50% off".
        return QString::fromUtf8(QByteArray::fromPercentEncoding(name.replace("%", "%25").replace("\\x", "%")));
    }
    return {};
}

Mount::Tags readTags(const Path& source) {
    // A source such as "tmpfs" names no device and gets empty tags.
    const auto device = source.is_absolute() ? resolvedPath(source) : std::nullopt;
    if (!device)
        return {};
    if (auto tags = probeDevice(*device))
        return *tags;
    // The links do not tell the format, which stays empty here.
    return {.uuid = linkName("/dev/disk/by-uuid", *device), .label = linkName("/dev/disk/by-label", *device)};
}

} // namespace

bool Mount::keepsInodes() const {
    return !(hasFatDriver() || driver == "exfat" || driver.starts_with("fuse"));
}

const Mount::Tags& Mount::tags() const {
    // Threads that ask at the same time wait for a single reading.
    std::call_once(probed_, [this] { tags_ = readTags(source); });
    return tags_;
}

std::vector<MountRef> currentMounts() {
    return withMounts([](const std::vector<MountRef>& mounts) { return mounts; });
}

MountRef mountWithID(std::uint64_t id) {
    return withMounts([id](const std::vector<MountRef>& mounts) {
        const auto match = std::ranges::find(mounts, id, &Mount::id);
        // Null if the mount has gone since its number was obtained.
        return match == mounts.end() ? nullptr : *match;
    });
}

MountRef mountHolding(const Path& path) {
    struct statx status {};
    if (::statx(AT_FDCWD, path.c_str(), 0, STATX_MNT_ID, &status) != 0)
        return nullptr;
    // The kernel marks in the mask what it has filled in; without the mark the number means
    // nothing.
    if (status.stx_mask & STATX_MNT_ID)
        return mountWithID(status.stx_mnt_id);

    // Kernels before 5.8 do not say: it is the last mount on the nearest folder above.
    const std::vector<MountRef> mounts = currentMounts();
    // Climbs from /media/a/b.jpg to /media/a, /media and /, testing the root before giving up. The
    // search runs backwards because a later mount on the same folder covers an earlier one.
    for (Path folder = resolvedPath(path).value_or(path);; folder = folder.parent_path()) {
        const auto match = std::ranges::find(mounts.rbegin(), mounts.rend(), folder, &Mount::point);
        if (match != mounts.rend())
            return *match;
        if (!folder.has_relative_path())
            return nullptr;
    }
}

} // namespace velmora
