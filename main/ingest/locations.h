#pragma once

#include "platform/path.h"

#include <QString>

#include <optional>

// The rules for names and places. Any thread.

namespace velmora {

/// A slash, a colon or a control character.
bool forbiddenInName(char32_t character);

/// The trimmed name, if it is safe as one folder name. Throws `ProjectError` otherwise.
QString cleanName(const QString& name);

/// As `cleanName`, with none for a refusal.
std::optional<QString> acceptedName(const QString& name);

/// The location with every link resolved, though its end need not exist yet. None below a link that leads nowhere.
std::optional<Path> containmentPath(const Path& location);

/// Whether `location` is `root` or lies below it, once both have gone through `containmentPath`.
bool contained(const Path& location, const Path& root);

/// The test of `contained` for paths that are already resolved. It does not look at the disk.
bool liesWithin(const Path& path, const Path& root);

/// Whether either is `contained` in the other.
bool overlapping(const Path& one, const Path& other);

/// Throws `ProjectError` unless a folder is there.
void requireDirectory(const Path& folder);

/// Throws `ProjectError` unless the path is text. The histories store paths as text, and any other would read back as
/// the path of a different file.
void requireRecordable(const Path& location);

} // namespace velmora
