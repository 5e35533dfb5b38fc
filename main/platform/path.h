#pragma once

#include <QString>

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace velmora {

/// A location: absolute and without a trailing separator. Its bytes need not be UTF-8.
using Path = std::filesystem::path;

/// The UTF-8 bytes of a name or a path, otherwise unchanged.
Path toPath(const QString& text);

/// For display and for files that store paths as text. Exact only where `isText` holds.
QString pathText(const Path& path);

/// Whether the path survives the round trip through `pathText` and `toPath`.
bool isText(const Path& path);

/// The last component, as `pathText` gives it.
QString fileName(const Path& path);

/// The extension in ASCII lower case, without its dot.
std::string lowerExtension(const Path& path);

/// Absolute, with "." and ".." removed lexically and no trailing separator. Links are not looked at.
Path standardized(const Path& path);

/// "file://" and the percent-encoded bytes of the path. Exact for every path.
std::string toFileURL(const Path& path);

/// None unless `url` names an absolute path on this machine.
std::optional<Path> fromFileURL(std::string_view url);

Path homeFolder();
Path temporaryFolder();

/// The file of that name among the program's installed resources, if there is one.
std::optional<Path> installedResource(const Path& name);

} // namespace velmora
