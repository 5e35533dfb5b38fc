/*
 * Decides which names may become folders and whether one location lies inside another. Containment
 * is judged on resolved paths: both sides have their links followed, and only then is their text
 * compared. The checks that throw are thin layers over tests that merely answer.
 */
#include "ingest/locations.h"

#include "ingest/project_error.h"
#include "platform/file_info.h"

#include <QList>

#include <algorithm>

namespace velmora {
namespace {

// Counted in UTF-8 bytes, not characters: 100 characters of three bytes each are 300 and too long.
constexpr qsizetype longestName = 240;

} // namespace

bool forbiddenInName(char32_t character) {
    const QChar::Category category = QChar::category(character);
    return character == '/' || character == ':' || category == QChar::Other_Control || category == QChar::Other_Format;
}

QString cleanName(const QString& name) {
    if (auto accepted = acceptedName(name))
        return *accepted;
    throw fail("Enter a project name without slashes, colons or a leading dot (maximum 240 bytes).");
}

std::optional<QString> acceptedName(const QString& name) {
    QString trimmed = name.trimmed();
    // The characters are tested as UCS-4, so that one stored as a surrogate pair is judged whole.
    if (trimmed.isEmpty() || trimmed.startsWith('.') || trimmed.toUtf8().size() > longestName ||
        std::ranges::any_of(trimmed.toUcs4(), forbiddenInName))
        return std::nullopt;
    return trimmed;
}

std::optional<Path> containmentPath(const Path& location) {
    const Path path = standardized(location);
    if (auto resolved = resolvedPath(path))
        return resolved;
    // An entry that exists but does not resolve, such as a dangling link, must not be taken for a
    // name still to be created. The second test ends the recursion at the root.
    if (entryExists(path) || !path.has_relative_path())
        return std::nullopt;
    // If only "/p" exists, "/p/new/a" resolves "/p" and then gets "new" and "a" appended.
    const auto parent = containmentPath(path.parent_path());
    return parent ? std::optional(*parent / path.filename()) : std::nullopt;
}

bool contained(const Path& location, const Path& root) {
    const auto resolvedRoot = containmentPath(root);
    const auto resolved = containmentPath(location);
    // A side that cannot be resolved makes the answer no.
    return resolvedRoot && resolved && liesWithin(*resolved, *resolvedRoot);
}

bool liesWithin(const Path& path, const Path& root) {
    const std::string& text = path.native();
    const std::string& prefix = root.native();
    // "/p/shoot2" starts with "/p/shoot" but goes on with "2" instead of a slash, so it is
    // outside. The root "/" already ends in its slash.
    return text.starts_with(prefix) && (text.size() == prefix.size() || prefix == "/" || text[prefix.size()] == '/');
}

bool overlapping(const Path& one, const Path& other) {
    return contained(one, other) || contained(other, one);
}

void requireDirectory(const Path& folder) {
    if (!isFolder(folder))
        throw fail("Folder unavailable: " + pathText(folder) + ". Connect the drive and try again.");
}

void requireRecordable(const Path& location) {
    if (!isText(location))
        throw fail("The name of " + pathText(location) +
                   " is not valid text, so a copy could not be recorded. Rename it and try again.");
}

} // namespace velmora
