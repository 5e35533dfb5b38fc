#pragma once

#include "platform/descriptor.h"
#include "platform/path.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace velmora {

/// An open file. Every failure is a `SystemError` naming it. Child processes never inherit it.
class File {
public:
    static File openForReading(const Path& path);

    /// Creates an empty file for writing. Fails if anything has that name.
    static File create(const Path& path, unsigned permissions = 0666);

    /// Creates the file for writing, or empties the one that is there. Only for what can be made again.
    static File overwrite(const Path& path);

    /// Fills `buffer` unless the file ends first, and returns the bytes read.
    std::string_view read(std::span<char> buffer);

    /// A hint that makes the kernel read further ahead.
    void expectSequentialReads();

    void write(std::string_view bytes);

    /// Starts sending what has been written to the disk, and promises nothing. Its failures surface in `sync`.
    void startWriteBack();

    /// Returns once the disk holds everything written.
    void sync();

    /// Forgets what the page cache holds of this file, so that the next read comes from the disk. Pages that are not
    /// yet synced stay.
    void dropCachedPages();

    /// Unlike the destructor, reports a write that failed late.
    void close();

private:
    File(Descriptor descriptor, Path path) : descriptor_(std::move(descriptor)), path_(std::move(path)) {}

    Descriptor descriptor_;
    Path path_;
};

/// An exclusive advisory lock, held until destruction. It keeps out other holders in this process too.
class FileLock {
public:
    /// Opens or creates the owner-only lock file, or throws. None if somebody else holds the lock; never waits.
    static std::optional<FileLock> tryAcquire(const Path& path);

    FileLock(FileLock&&) = default;
    ~FileLock();

private:
    explicit FileLock(Descriptor descriptor) : descriptor_(std::move(descriptor)) {}

    Descriptor descriptor_;
};

} // namespace velmora
