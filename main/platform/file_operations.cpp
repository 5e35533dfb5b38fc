#include "platform/file_operations.h"

#include "platform/error.h"
#include "platform/file.h"
#include "platform/folders.h"
#include "platform/mount_table.h"
#include "platform/uuid.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <array>
#include <cstdio>

namespace velmora {
namespace {

Descriptor openFolder(const Path& folder) {
    Descriptor descriptor(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!descriptor)
        throwSystemError("open", folder);
    return descriptor;
}

template <class Consumer>
void readChunks(File file, Consumer consume) {
    std::array<char, 1 << 16> buffer;
    for (std::string_view chunk; !(chunk = file.read(buffer)).empty();)
        consume(chunk);
}

void replace(const Path& source, const Path& destination) {
    if (::rename(source.c_str(), destination.c_str()) != 0)
        throwSystemError("save", destination);
}

/// Makes the name that an item has just been moved to durable.
void syncNewName(const Path& path) {
    // FAT keeps an item's size and place beside its name, and after a move fills them in only when the item itself is
    // written. With the folder alone synced, a power cut would leave an empty file.
    if (const MountRef mount = mountHolding(path.parent_path()); mount && mount->hasFatDriver())
        syncFile(path);
    syncFolder(path.parent_path());
}

/// Takes the name with an empty file or folder, which every volume refuses if the name is in use, and moves onto that.
/// Merely looking first would replace whatever appears in between. The price is that a crash at this very moment leaves
/// the empty item, which nothing mistakes for a copy.
void moveOntoClaimedName(const Path& source, const Path& destination) {
    if (isFolder(source))
        createPrivateFolder(destination);
    else
        File::create(destination);
    if (::rename(source.c_str(), destination.c_str()) == 0)
        return;
    const int code = errno;
    if (std::error_code ignored; std::filesystem::is_empty(destination, ignored))
        std::filesystem::remove(destination, ignored);
    throwSystemError("save", destination, code);
}

/// For volumes that cannot refuse a taken name while renaming. A hard link refuses it just as well, where there are
/// any.
void moveIfFree(const Path& source, const Path& destination) {
    if (::link(source.c_str(), destination.c_str()) == 0)
        ::unlink(source.c_str());
    else
        moveOntoClaimedName(source, destination);
}

void copyFile(const Path& source, const Path& destination) {
    struct stat status {};
    if (::stat(source.c_str(), &status) != 0)
        throwSystemError("inspect", source);
    if (!S_ISREG(status.st_mode))
        throwSystemError("copy", source, ENOTSUP);
    File original = File::openForReading(source);
    File copy = File::create(destination, (status.st_mode & 0777) | S_IWUSR);
    readChunks(std::move(original), [&](std::string_view chunk) { copy.write(chunk); });
    copy.sync();
    copy.close();
}

void copyLink(const Path& source, const Path& destination) {
    std::error_code error;
    std::filesystem::copy_symlink(source, destination, error);
    if (error)
        throwSystemError("copy", source, error.value());
}

} // namespace

std::string readFile(const Path& path) {
    std::string content;
    readChunks(File::openForReading(path), [&](std::string_view chunk) { content += chunk; });
    return content;
}

void writeAtomically(const Path& path, std::string_view content) {
    const ScopedRemoval temporary(path.parent_path() / uniqueName(".vlm-", ".tmp"));
    File file = File::create(temporary.path());
    file.write(content);
    file.sync();
    file.close();
    replace(temporary.path(), path);
    syncNewName(path);
}

void publish(const Path& staged, const Path& destination) {
    if (::renameat2(AT_FDCWD, staged.c_str(), AT_FDCWD, destination.c_str(), RENAME_NOREPLACE) != 0) {
        if (errno != EINVAL && errno != ENOSYS && errno != ENOTSUP)
            throwSystemError("save", destination);
        moveIfFree(staged, destination);
    }
    syncNewName(destination);
}

void createFolders(const Path& folder) {
    if (isFolder(folder))
        return;
    if (folder.has_relative_path())
        createFolders(folder.parent_path());
    if (::mkdir(folder.c_str(), 0777) != 0) {
        const int code = errno;
        if (!isFolder(folder))
            throwSystemError("create the folder", folder, code);
    }
    syncFolder(folder.parent_path());
}

void createPrivateFolder(const Path& folder) {
    if (::mkdir(folder.c_str(), 0700) != 0)
        throwSystemError("create the folder", folder);
}

void copyItem(const Path& source, const Path& destination) {
    if (!isFolder(source))
        return copyFile(source, destination);

    const std::vector<FolderEntry> entries = listFolder(source, Hidden::include);
    if (::mkdir(destination.c_str(), 0777) != 0)
        throwSystemError("create the folder", destination);
    for (const FolderEntry& entry : entries) {
        const auto copy = entry.type == FileType::symbolicLink ? copyLink : copyItem;
        copy(entry.path, destination / entry.path.filename());
    }
    syncFolder(destination);
}

void removeFile(const Path& path) {
    if (::unlink(path.c_str()) != 0)
        throwSystemError("remove", path);
}

void syncFile(const Path& path) {
    File::openForReading(path).sync();
}

void syncFolder(const Path& folder) {
    const Descriptor descriptor = openFolder(folder);
    // Some network volumes have no such request; their server commits a rename before it answers.
    if (uninterrupted([&] { return ::fsync(descriptor.get()); }) != 0 && errno != EINVAL && errno != ENOTSUP)
        throwSystemError("save", folder);
}

bool setModificationTime(const Path& path, Time time) {
    const auto whole = std::chrono::floor<std::chrono::seconds>(time);
    const timespec stamp{.tv_sec = whole.time_since_epoch().count(),
                         .tv_nsec = std::chrono::nanoseconds(time - whole).count()};
    // Both times, because exFAT through FUSE ignores a request that omits one.
    const timespec times[] = {stamp, stamp};
    return ::utimensat(AT_FDCWD, path.c_str(), times, AT_SYMLINK_NOFOLLOW) == 0;
}

ScopedRemoval::~ScopedRemoval() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

} // namespace velmora
