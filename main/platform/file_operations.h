#pragma once

#include "platform/dates.h"
#include "platform/path.h"

#include <string>
#include <string_view>

// Whole-file reads and durable changes. Any thread; failures are `SystemError`s.

namespace velmora {

std::string readFile(const Path& path);

/// Replaces or creates the file in one step: a reader sees the old content or the new, whole. Durable on return.
void writeAtomically(const Path& path, std::string_view content);

/// Moves the file or folder `staged`, whose content is already synced, to `destination` unless that name is taken.
/// Durable on return.
void publish(const Path& staged, const Path& destination);

/// Makes the folder and its missing parents; an existing folder is fine. Durable on return.
void createFolders(const Path& folder);

/// Makes a new folder that only its owner can enter.
void createPrivateFolder(const Path& folder);

/// Copies a file, or a folder with all it holds, to a name that must be free. Links inside a folder are copied as
/// links. The copy's content is synced; a failure leaves what was copied so far.
void copyItem(const Path& source, const Path& destination);

void removeFile(const Path& path);

/// Forces the content of a file that somebody else wrote to the disk.
void syncFile(const Path& path);

/// Forces the folder's list of names to the disk.
void syncFolder(const Path& folder);

/// Returns false where the volume refuses.
bool setModificationTime(const Path& path, Time time);

/// Removes whatever stands at a working name, with all it holds, at the end of the scope. Errors are ignored.
class ScopedRemoval {
public:
    explicit ScopedRemoval(Path path) : path_(std::move(path)) {}
    ScopedRemoval(const ScopedRemoval&) = delete;
    ScopedRemoval& operator=(const ScopedRemoval&) = delete;
    ~ScopedRemoval();

    const Path& path() const { return path_; }

private:
    Path path_;
};

} // namespace velmora
