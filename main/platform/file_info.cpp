/*
 * Answers questions about paths by asking the file system afresh at each call. Full descriptions
 * come from one statx call that does not follow a final symbolic link; a failure is either thrown
 * or returned as none. Each description carries a hashed number built from inode and birth time,
 * or from the place on the volume where the mount does not keep inodes. Of the yes-or-no checks,
 * some follow links and some look at the entry itself.
 */
#include "platform/file_info.h"

#include "platform/error.h"
#include "platform/mount_table.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>

namespace velmora {
namespace {

FileType typeOf(unsigned mode) {
    if (S_ISREG(mode))
        return FileType::regular;
    if (S_ISDIR(mode))
        return FileType::directory;
    return S_ISLNK(mode) ? FileType::symbolicLink : FileType::other;
}

Time timeOf(const statx_timestamp& stamp) {
    // Nanoseconds are cut, not rounded: 1999 ns counts as 1 µs.
    return addSeconds(Time(), static_cast<double>(stamp.tv_sec)) + std::chrono::microseconds(stamp.tv_nsec / 1000);
}

/// FNV-1a. The queue stores the results, so this must never change.
std::uint64_t lastingHash(std::string_view text) {
    std::uint64_t hash = 0xcbf29ce484222325;
    for (const unsigned char byte : text)
        hash = (hash ^ byte) * 0x100000001b3;
    return hash;
}

/// Where the item lies on its volume, wherever that is mounted.
Path pathWithinVolume(const Path& path, const Mount& mount) {
    // Only the parent is resolved, so a symbolic link keeps its own place instead of taking its
    // target's.
    const Path resolved = resolvedPath(path.parent_path()).value_or(path.parent_path()) / path.filename();
    return standardized(mount.root / resolved.lexically_relative(mount.point));
}

std::uint64_t lastingNumber(const Path& path, const struct statx& status) {
    const statx_timestamp birth = status.stx_mask & STATX_BTIME ? status.stx_btime : statx_timestamp{};
    const auto mount = status.stx_mask & STATX_MNT_ID ? mountWithID(status.stx_mnt_id) : mountHolding(path);
    if (!mount || mount->keepsInodes())
        return lastingHash(std::to_string(status.stx_ino) + ":" + std::to_string(birth.tv_sec) + "." +
                           std::to_string(birth.tv_nsec));

    // A FAT volume rounds times when it stores them, and makes up those of its top folder at every mount.
    const Path place = pathWithinVolume(path, *mount);
    // Halving makes an even second and the odd one after it equal: 1000 and 1001 both give 500.
    return lastingHash(place.native() + ":" + std::to_string(place == "/" ? 0 : birth.tv_sec / 2));
}

/// Leaves the reason in `errno` when it gives none.
std::optional<FileInfo> readInfo(const Path& path) {
    struct statx status {};
    if (::statx(AT_FDCWD, path.c_str(), AT_SYMLINK_NOFOLLOW, STATX_BASIC_STATS | STATX_BTIME | STATX_MNT_ID, &status))
        return std::nullopt;
    constexpr unsigned essentials = STATX_TYPE | STATX_SIZE | STATX_MTIME | STATX_INO;
    // A birth time of zero seconds counts as unknown.
    const bool born = (status.stx_mask & STATX_BTIME) && status.stx_btime.tv_sec != 0;
    return FileInfo{.type = typeOf(status.stx_mode),
                    .bytes = static_cast<std::int64_t>(status.stx_size),
                    .modified = timeOf(status.stx_mtime),
                    .created = born ? std::optional(timeOf(status.stx_btime)) : std::nullopt,
                    .number = lastingNumber(path, status),
                    .complete = (status.stx_mask & essentials) == essentials};
}

} // namespace

FileInfo fileInfo(const Path& path) {
    if (const auto info = readInfo(path))
        return *info;
    // The default argument reads errno here, so no other call may come between the failed statx
    // and this line.
    throwSystemError("inspect", path);
}

std::optional<FileInfo> tryFileInfo(const Path& path) {
    return readInfo(path);
}

bool pathExists(const Path& path) {
    struct stat status {};
    return ::stat(path.c_str(), &status) == 0;
}

bool isFolder(const Path& path) {
    struct stat status {};
    return ::stat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
}

bool isExecutableFile(const Path& path) {
    struct stat status {};
    // Folders can pass the X_OK test too, hence the check for a regular file.
    return ::stat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode) && ::access(path.c_str(), X_OK) == 0;
}

bool entryExists(const Path& path) {
    struct stat status {};
    return ::lstat(path.c_str(), &status) == 0;
}

bool certainlyAbsent(const Path& path) {
    // errno means something only once lstat has failed, so the order matters. Any other error,
    // such as EACCES, gives false.
    return !entryExists(path) && errno == ENOENT;
}

bool sameFile(const Path& one, const Path& other) {
    std::error_code ignored;
    return std::filesystem::equivalent(one, other, ignored);
}

std::optional<Path> resolvedPath(const Path& path) {
    char resolved[PATH_MAX];
    if (!::realpath(path.c_str(), resolved))
        return std::nullopt;
    return Path(resolved);
}

} // namespace velmora
