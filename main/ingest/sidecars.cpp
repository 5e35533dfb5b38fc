/*
 * Matches sidecars to their media files by folder and stem, using paths alone. `PrimaryIndex` is
 * built once from all files and then answers each sidecar with one or two lookups.
 * `associatedFiles` uses it to add to the chosen clips the sidecars whose primary is among them.
 * Pointers and views into the callers' lists are used throughout, so those lists must stay
 * unchanged meanwhile.
 */
#include "ingest/sidecars.h"

#include <algorithm>
#include <unordered_set>

namespace velmora {
namespace {

/// What Sony cameras add to a clip's stem to name its sidecar.
constexpr std::string_view sidecarSuffix = "m01";

/// The file's folder as it is, and its stem in lower case.
std::string stemKey(const Path& file) {
    const std::string& path = file.native();
    // "/A/C0001.MP4" gives "/A/c0001". The folder keeps its case, so folders that differ only in
    // case stay apart.
    return path.substr(0, path.rfind('/') + 1) + pathText(file.stem()).toLower().toStdString();
}

bool hasBetterClaim(const Path& one, const Path& other) {
    const auto rank = [](const Path& file) {
        // False sorts before true, which puts originals first; "/A/IMG1.ARW" then beats
        // "/A/IMG1.JPG" by path.
        return std::pair(mediaKind(file) == MediaKind::cameraProxy, std::string_view(file.native()));
    };
    return rank(one) < rank(other);
}

} // namespace

PrimaryIndex::PrimaryIndex(const std::vector<Path>& files) {
    best_.reserve(files.size());
    for (const Path& file : files) {
        if (!isMediaFile(file))
            continue;
        const auto [entry, isFirst] = best_.try_emplace(stemKey(file), &file);
        if (!isFirst && hasBetterClaim(file, *entry->second))
            entry->second = &file;
    }
}

const Path* PrimaryIndex::primaryOf(const Path& sidecar) const {
    const Path* primary = nullptr;
    const auto consider = [&](const std::string& key) {
        const auto entry = best_.find(key);
        if (entry != best_.end() && (!primary || hasBetterClaim(*entry->second, *primary)))
            primary = entry->second;
    };
    const std::string key = stemKey(sidecar);
    consider(key);
    // "C0001M01.XML" is looked up as "c0001m01" and then as "c0001". If both exist,
    // `hasBetterClaim` decides, not the closer match.
    if (key.ends_with(sidecarSuffix))
        consider(key.substr(0, key.size() - sidecarSuffix.size()));
    return primary;
}

std::optional<Path> sidecarPrimary(const Path& sidecar, const std::vector<Path>& among) {
    const Path* primary = PrimaryIndex(among).primaryOf(sidecar);
    return primary ? std::optional(*primary) : std::nullopt;
}

std::vector<Path> associatedFiles(const std::vector<MediaClip>& clips, const std::vector<Path>& allFiles) {
    std::unordered_set<std::string_view> clipFiles(clips.size());
    for (const MediaClip& clip : clips)
        clipFiles.insert(clip.url.native());

    std::vector<std::string_view> files(clipFiles.begin(), clipFiles.end());
    const PrimaryIndex index(allFiles);
    for (const Path& file : allFiles) {
        const Path* primary = isSidecar(file) ? index.primaryOf(file) : nullptr;
        if (primary && clipFiles.contains(primary->native()))
            files.push_back(file.native());
    }
    // `unique` removes only neighbours, so equal paths must first be brought together.
    std::ranges::stable_sort(files);
    return {files.begin(), std::unique(files.begin(), files.end())};
}

} // namespace velmora
