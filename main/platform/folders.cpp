/*
 * Reads one folder at a time into a sorted list, and builds a recursive walk on top of that. The
 * walk has the whole list before it visits the first entry, so no directory stream is open while a
 * callback runs or a subfolder is entered. A listing fails by throwing; the walk turns that into
 * false, which the level above reports to `unreadable`.
 */
#include "platform/folders.h"

#include "platform/error.h"

#include <dirent.h>

#include <algorithm>
#include <memory>

namespace velmora {
namespace {

FileType typeOf(const dirent& entry, const Path& path) {
    switch (entry.d_type) {
    case DT_REG:
        return FileType::regular;
    case DT_DIR:
        return FileType::directory;
    case DT_LNK:
        return FileType::symbolicLink;
    case DT_UNKNOWN:
        return fileInfo(path).type;
    default:
        return FileType::other;
    }
}

} // namespace

std::vector<FolderEntry> listFolder(const Path& folder, Hidden hidden) {
    const std::unique_ptr<DIR, int (*)(DIR*)> stream(::opendir(folder.c_str()), ::closedir);
    if (!stream)
        throwSystemError("open", folder);

    std::vector<FolderEntry> entries;
    // `readdir` returns null both at the end and on an error, and only `errno` tells them apart.
    // It is cleared before each call because the loop's body may have set it.
    for (errno = 0; const dirent* entry = ::readdir(stream.get()); errno = 0) {
        const std::string_view name = entry->d_name;
        if (name == "." || name == ".." || (hidden == Hidden::skip && name.starts_with('.')))
            continue;
        Path path = folder / name;
        const FileType type = typeOf(*entry, path);
        entries.push_back({std::move(path), type});
    }
    if (errno != 0)
        throwSystemError("read", folder);

    std::ranges::sort(
        entries, {}, [](const FolderEntry& entry) -> const auto& { return entry.path.native(); });
    return entries;
}

bool walkFolder(const Path& root, const std::function<void(const FolderEntry&)>& visit,
                const std::function<void(const Path&)>& unreadable) {
    std::vector<FolderEntry> entries;
    try {
        entries = listFolder(root);
    } catch (const SystemError&) {
        return false;
    }
    for (const FolderEntry& entry : entries) {
        visit(entry);
        // The walk stands before the test of `unreadable`, or no subfolder would be entered when
        // that callback is left out.
        if (entry.type == FileType::directory && !walkFolder(entry.path, visit, unreadable) && unreadable)
            unreadable(entry.path);
    }
    return true;
}

} // namespace velmora
