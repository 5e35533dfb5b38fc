/*
 * Copies a file so that it appears at its destination only after its content on disk has been
 * checked. `verifiedCopy` notes the source's state, writes a partial file in the destination
 * folder, syncs it, hashes it back against the expected digest, confirms that the source has not
 * changed and then publishes. Every refusal before that last step leaves the destination name
 * untouched. The hashing functions also serve callers on their own.
 */
#include "ingest/verified_copy.h"

#include "platform/chunk_reader.h"
#include "platform/error.h"
#include "platform/file_operations.h"
#include "platform/sha256.h"
#include "platform/uuid.h"
#include "platform/volume.h"

#include <algorithm>

namespace velmora {
namespace {

// 64 shifted by 20 bits is 67,108,864 bytes, or 64 MiB, kept free beyond the file itself.
constexpr std::int64_t freeSpaceMargin = 64 << 20;
constexpr Seconds reportInterval(0.15);

FileInfo completeInfo(const Path& file) {
    const FileInfo info = fileInfo(file);
    if (!info.complete)
        throw fail("Cannot inspect " + fileName(file) +
                   ". Check that the source and destination drives are connected.");
    return info;
}

void requireRoom(const Path& folder, const Path& source, std::int64_t bytes) {
    // With 1,000 MiB free, a file of up to 936 MiB passes. A volume that does not tell its space
    // or its limit is not refused; the write itself then has to fail.
    if (const auto space = volumeSpace(folder); space && space->free - freeSpaceMargin < bytes)
        throw fail("Not enough free space for " + fileName(source) +
                   ". Free space and retry; verified files are retained.");
    if (const auto limit = maximumFileSize(folder); limit && *limit < bytes)
        throw fail(
            fileName(source) +
            " is too big for the way the destination drive is formatted. Use a drive formatted as APFS or ExFAT.");
}

File createPartial(const Path& path) {
    try {
        return File::create(path);
    } catch (const SystemError&) {
        throw fail("Could not create a temporary copy. Check destination access.");
    }
}

/// Returns the number of bytes copied. `report` gets the number so far, at once and then now and again.
std::int64_t copyContent(const Path& source, File& copy, const Cancellation& cancel,
                         const std::function<void(std::int64_t)>& report) {
    ChunkReader reader(source);
    std::int64_t copied = 0;
    // Set two intervals back so that the first chunk is reported at once.
    auto lastReport = std::chrono::steady_clock::now() - 2 * reportInterval;
    for (bool ended = false; !ended;) {
        cancel.check();
        const std::string_view chunk = reader.next();
        // An empty chunk marks the end. The final count may go unreported if the last report was
        // recent, which is why the caller reports completion itself.
        ended = chunk.empty();
        copy.write(chunk);
        copy.startWriteBack();
        copied += std::ssize(chunk);
        if (const auto now = std::chrono::steady_clock::now(); now - lastReport > reportInterval) {
            report(copied);
            lastReport = now;
        }
    }
    return copied;
}

} // namespace

ImportFileState::ImportFileState(const Path& file) : ImportFileState(completeInfo(file)) {}

ImportFileState sourceState(const Path& source) {
    const ImportFileState state(source);
    if (state.type != FileType::regular)
        throw fail("The source is no longer a regular file. Review the card again.");
    return state;
}

QString sha256(const Path& file, const Cancellation& cancel) {
    ChunkReader reader(file);
    Sha256 digest;
    for (;;) {
        // Checked before each chunk, so cancelling a large file does not wait for the whole of it.
        cancel.check();
        const std::string_view chunk = reader.next();
        if (chunk.empty())
            return digest.finish();
        digest.add(chunk);
    }
}

QString sha256OnDisk(const Path& file, const Cancellation& cancel) {
    File opened = File::openForReading(file);
    try {
        opened.sync();
    } catch (const SystemError& error) {
        // The answer of formats that cannot be written at all, such as that of an archive disc.
        if (error.code() != EINVAL)
            throw;
    }
    // Without this, the hash could be taken from memory and would say nothing about the disk. The
    // sync comes first because unsynced pages cannot be dropped.
    opened.dropCachedPages();
    return sha256(file, cancel);
}

void verifiedCopy(const Path& source, const Path& destination, const QString& expected, const Cancellation& cancel,
                  const std::function<void(double)>& progress) {
    cancel.check();
    // Taken before any reading, so that the comparison after the copy covers the whole time the
    // source was in use.
    const ImportFileState before = sourceState(source);
    const Path folder = destination.parent_path();
    createFolders(folder);
    // Existence alone is enough to refuse here, before any time is spent on copying.
    if (pathExists(destination))
        throw fail(
            "Destination already exists with different content; nothing was overwritten. Review the conflicting file before retrying.");
    requireRoom(folder, source, before.bytes);

    // Lies in the destination folder, so publishing stays within one folder, and is cleared away
    // if anything below throws.
    const ScopedRemoval partial(folder / uniqueName(".vlm-", ".partial"));
    File copy = createPartial(partial.path());
    const std::int64_t copied = copyContent(source, copy, cancel, [&](std::int64_t bytes) {
        // The inner `max` avoids dividing by zero for an empty file; the outer `min` holds the
        // value at 1 if the source grows while it is read.
        if (progress)
            progress(std::min(1.0, static_cast<double>(bytes) / std::max(1.0, static_cast<double>(before.bytes))));
    });
    // Only synced pages can be dropped, and only once they are dropped does a read say anything about the disk.
    copy.sync();
    copy.dropCachedPages();
    copy.close();

    // The cheap size comparison comes first and spares the hash when bytes are missing. `expected`
    // must have the form that `sha256` returns.
    if (copied != before.bytes || sha256(partial.path(), cancel) != expected)
        throw fail("Verification failed for " + fileName(source) +
                   ". The original is unchanged. Reconnect the drives and retry.");
    // A matching digest is not enough: the source may have been altered after its bytes were read.
    if (ImportFileState(source) != before)
        throw fail(fileName(source) +
                   " changed during the import. The incomplete copy was discarded; review the source before retrying.");

    // Done on the partial file, so the published one has its proper time from the first moment.
    setModificationTime(partial.path(), before.modified);
    // The last chance to cancel; once published, the copy counts as done.
    cancel.check();
    publish(partial.path(), destination);
    if (progress)
        progress(1);
}

} // namespace velmora
