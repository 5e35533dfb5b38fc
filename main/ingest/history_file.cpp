/*
 * Takes the lock that guards a history and reads the history's text, with an absent file read as
 * an empty list.
 */
#include "ingest/history_file.h"

#include "ingest/project_error.h"
#include "platform/error.h"
#include "platform/file_info.h"
#include "platform/file_operations.h"

namespace velmora {

FileLock lockHistory(const Path& lockFile, const QString& cannotOpen, const QString& heldElsewhere) {
    createFolders(lockFile.parent_path());
    try {
        if (auto lock = FileLock::tryAcquire(lockFile))
            return std::move(*lock);
    } catch (const SystemError&) {
        throw fail(cannotOpen);
    }
    // Reached when tryAcquire returned nothing without throwing.
    throw fail(heldElsewhere);
}

std::string historyText(const Path& file) {
    return certainlyAbsent(file) ? "[]" : readFile(file);
}

} // namespace velmora
