/*
 * Chooses the videos among a list of sources and maps each to its place in the generated tree.
 * originals sorts, selects and then checks the selection; destination takes one of its results and
 * relies on it lying in the project. Paths are only computed here, and no folder is created.
 */
#include "proxies/proxy_layout.h"

#include "ingest/locations.h"
#include "ingest/media_kind.h"
#include "ingest/project_error.h"
#include "platform/file_info.h"

#include <set>

namespace velmora {
namespace {

Path withLinksResolved(const Path& location) {
    return containmentPath(location).value_or(standardized(location));
}

/// Without repeats, in the order of their Unicode scalars however their accents are composed.
std::vector<Path> sortedByText(const std::vector<Path>& locations) {
    // The composed text is the sort key and the path breaks ties. An é written as one scalar or as
    // e with an accent sorts alike, yet two paths spelled differently both stay in the set.
    std::set<std::pair<std::string, Path>> ordered;
    for (const Path& location : locations) {
        const Path path = standardized(location);
        ordered.emplace(pathText(path).normalized(QString::NormalizationForm_C).toStdString(), path);
    }
    std::vector<Path> paths;
    paths.reserve(ordered.size());
    for (const auto& [text, path] : ordered)
        paths.push_back(path);
    return paths;
}

} // namespace

// root_ has to be declared first, as the other two folders are built from it.
ProxyLayout::ProxyLayout(const Path& project, const QString& camera, ProxyPreset preset)
    : root_(withLinksResolved(project)),
      generated_(root_ / "Footage/Proxies/Generated"),
      presetFolder_(generated_ / toPath(camera) / toPath(folder(preset))) {}

std::vector<ProxyOriginal> ProxyLayout::originals(const std::vector<Path>& sources) const {
    std::vector<ProxyOriginal> selected;
    // Other media are dropped before the checks, so a sound file from elsewhere is passed over,
    // while one video from elsewhere fails the whole call.
    for (const Path& url : sortedByText(sources))
        if (ProxyOriginal original{url, withLinksResolved(url)}; isVideo(original))
            selected.push_back(std::move(original));
    for (const ProxyOriginal& original : selected)
        requireFootage(original);
    return selected;
}

Path ProxyLayout::destination(const ProxyOriginal& original) const {
    // With the root /p, /p/Footage/A/clip.mp4 becomes Footage/A/clip.mov below the preset folder.
    // Both sides have their links resolved, or the relative path could climb out of the root.
    Path proxy = presetFolder_ / original.resolved.lexically_relative(root_).replace_extension("mov");
    if (!contained(proxy, root_) || !contained(proxy, generated_) || contained(generated_, original.url))
        throw fail("The proxy destination points outside the project. Choose a regular project folder.");
    return proxy;
}

/// Only the folders inside the project count, or all footage of a project called "Proxies" would pass for proxies.
bool ProxyLayout::isVideo(const ProxyOriginal& original) const {
    // Outside the project the file name alone decides. Such a video is still selected, so that
    // requireFootage can refuse it by name.
    const bool inside = liesWithin(original.resolved, root_);
    const Path relative = inside ? original.resolved.lexically_relative(root_) : original.url.filename();
    return mediaKind("/" / relative) == MediaKind::video;
}

void ProxyLayout::requireFootage(const ProxyOriginal& original) const {
    const Path& url = original.url;
    // Generated proxies are themselves videos inside the project; without the last test a proxy
    // could get a proxy.
    if (fileInfo(url).type != FileType::regular || !contained(url, root_) || contained(url, generated_))
        throw fail("Proxies can only be made from verified footage inside this project. " + fileName(url) +
                   " is elsewhere or is already a generated proxy.");
    // Receipts hold paths as text.
    if (!isText(original.resolved))
        throw fail("The path of " + fileName(url) +
                   " is not valid Unicode, so its proxy cannot be recorded. Verified footage is safe.");
}

} // namespace velmora
