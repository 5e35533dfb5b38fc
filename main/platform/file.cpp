#include "platform/file.h"

#include "platform/error.h"
#include "platform/mount_table.h"

#include <fcntl.h>
#include <sys/file.h>

namespace velmora {
namespace {

Descriptor openDescriptor(const Path& path, int flags, unsigned permissions, std::string_view action) {
    Descriptor descriptor(uninterrupted([&] { return ::open(path.c_str(), flags | O_CLOEXEC, permissions); }));
    if (!descriptor)
        throwSystemError(action, path);
    return descriptor;
}

/// A driver outside the kernel reads its device through the page cache as well, which so holds the file twice. Only a
/// user who may read the device can drop that second copy.
void dropDevicePages(const Path& file) {
    const MountRef mount = mountHolding(file);
    if (!mount || mount->driver != "fuseblk")
        return;
    if (const Descriptor device(::open(mount->source.c_str(), O_RDONLY | O_CLOEXEC)); device)
        ::posix_fadvise(device.get(), 0, 0, POSIX_FADV_DONTNEED);
}

} // namespace

File File::openForReading(const Path& path) {
    // Non-blocking keeps a named pipe in the file's place from hanging the caller. To a regular file it matters only
    // while somebody, such as a file server, holds a lease on it; that is worth waiting for.
    try {
        return {openDescriptor(path, O_RDONLY | O_NONBLOCK, 0, "open"), path};
    } catch (const SystemError& error) {
        if (error.code() != EWOULDBLOCK)
            throw;
        return {openDescriptor(path, O_RDONLY, 0, "open"), path};
    }
}

File File::create(const Path& path, unsigned permissions) {
    return {openDescriptor(path, O_WRONLY | O_CREAT | O_EXCL, permissions, "create"), path};
}

File File::overwrite(const Path& path) {
    return {openDescriptor(path, O_WRONLY | O_CREAT | O_TRUNC, 0666, "write"), path};
}

std::string_view File::read(std::span<char> buffer) {
    size_t filled = 0;
    while (filled < buffer.size()) {
        const ssize_t count =
            uninterrupted([&] { return ::read(descriptor_.get(), buffer.data() + filled, buffer.size() - filled); });
        if (count < 0)
            throwSystemError("read", path_);
        if (count == 0)
            break;
        filled += count;
    }
    return {buffer.data(), filled};
}

void File::expectSequentialReads() {
    ::posix_fadvise(descriptor_.get(), 0, 0, POSIX_FADV_SEQUENTIAL);
}

void File::write(std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t count = uninterrupted([&] { return ::write(descriptor_.get(), bytes.data(), bytes.size()); });
        if (count <= 0)
            throwSystemError("write", path_, count < 0 ? errno : ENOSPC);
        bytes.remove_prefix(count);
    }
}

void File::startWriteBack() {
    // A request that waited would also take delivery of a write error, which `sync` would then never see.
    ::sync_file_range(descriptor_.get(), 0, 0, SYNC_FILE_RANGE_WRITE);
}

void File::sync() {
    if (uninterrupted([&] { return ::fsync(descriptor_.get()); }) != 0)
        throwSystemError("save", path_);
}

void File::dropCachedPages() {
    if (const int code = ::posix_fadvise(descriptor_.get(), 0, 0, POSIX_FADV_DONTNEED))
        throwSystemError("read back", path_, code);
    dropDevicePages(path_);
}

void File::close() {
    if (::close(descriptor_.release()) != 0 && errno != EINTR)
        throwSystemError("save", path_);
}

std::optional<FileLock> FileLock::tryAcquire(const Path& path) {
    Descriptor descriptor = openDescriptor(path, O_RDWR | O_CREAT, 0600, "open");
    if (::flock(descriptor.get(), LOCK_EX | LOCK_NB) != 0)
        return std::nullopt;
    return FileLock(std::move(descriptor));
}

FileLock::~FileLock() {
    // Closing alone would leave it held by a child that another thread is just starting.
    if (descriptor_)
        ::flock(descriptor_.get(), LOCK_UN);
}

} // namespace velmora
