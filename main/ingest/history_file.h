#pragma once

#include "platform/file.h"

#include <QString>

#include <string>

// What the histories of imports and of proxies have in common. Any thread.

namespace velmora {

/// Makes the lock's folder and takes the lock, or throws a `ProjectError` with one of the two sentences.
FileLock lockHistory(const Path& lockFile, const QString& cannotOpen, const QString& heldElsewhere);

/// An empty list if there is no file. One that merely cannot be reached throws `SystemError`: taken for empty, it would
/// be replaced at the next receipt.
std::string historyText(const Path& file);

} // namespace velmora
