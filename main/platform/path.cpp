/*
 * Converts paths between raw bytes, Qt text and file URLs, and finds a few well-known folders.
 * Paths from URLs and from Qt's folder queries pass through `standardized`, which gives them the
 * absolute form without a trailing separator.
 */
#include "platform/path.h"

#include <QByteArray>
#include <QDir>

#include <algorithm>

namespace velmora {

Path toPath(const QString& text) {
    return text.toStdString();
}

QString pathText(const Path& path) {
    return QString::fromStdString(path.native());
}

// Bytes that are not UTF-8 turn into replacement characters, so they come back different.
bool isText(const Path& path) {
    return pathText(path).toStdString() == path.native();
}

QString fileName(const Path& path) {
    return pathText(path.filename());
}

std::string lowerExtension(const Path& path) {
    const std::string_view text = path.native();
    // Without a slash, `rfind` gives `npos`, and adding 1 wraps to 0: the whole text is the name.
    const std::string_view name = text.substr(text.rfind('/') + 1);
    const size_t dot = name.rfind('.');
    // A leading dot marks a hidden file, not an extension: ".profile" has none, while "a.tar.GZ"
    // gives "gz".
    if (dot == std::string_view::npos || dot == 0)
        return {};
    std::string extension(name.substr(dot + 1));
    for (char& letter : extension)
        if (letter >= 'A' && letter <= 'Z')
            letter += 'a' - 'A';
    return extension;
}

Path standardized(const Path& path) {
    const std::string& text = path.native();
    // A quick way out for paths already in form. "/home/.config" fails the test too, but comes out
    // of the slow way unchanged.
    if (text.starts_with('/') && !text.ends_with('/') && text.find("/.") == std::string::npos &&
        text.find("//") == std::string::npos)
        return path;
    const Path normal = (path.is_absolute() ? path : std::filesystem::current_path() / path).lexically_normal();
    // "/a/b/" has an empty filename, so its parent "/a/b" is taken; the parent of "/" is "/"
    // itself.
    return normal.has_filename() ? normal : normal.parent_path();
}

std::string toFileURL(const Path& path) {
    return "file://" + QByteArray::fromStdString(path.native()).toPercentEncoding("/!$&'()*+,=:@").toStdString();
}

std::optional<Path> fromFileURL(std::string_view url) {
    for (const std::string_view prefix : {"file:///", "file://localhost/"}) {
        if (!url.starts_with(prefix))
            continue;
        url.remove_prefix(prefix.size() - 1);
        const QByteArray bytes = QByteArray::fromPercentEncoding(QByteArray(url.data(), std::ssize(url)));
        // System calls would end the path at a null byte, and so name another file.
        if (bytes.contains('\0'))
            return std::nullopt;
        return standardized(bytes.toStdString());
    }
    return std::nullopt;
}

Path homeFolder() {
    return standardized(toPath(QDir::homePath()));
}

Path temporaryFolder() {
    return standardized(toPath(QDir::tempPath()));
}

std::optional<Path> installedResource(const Path& name) {
    std::error_code error;
    // A program at /usr/bin/name looks in /usr/share/velmora.
    const Path program = std::filesystem::read_symlink("/proc/self/exe", error);
    const Path resource = program.parent_path().parent_path() / "share/velmora" / name;
    if (error || !std::filesystem::exists(resource, error))
        return std::nullopt;
    return resource;
}

} // namespace velmora
