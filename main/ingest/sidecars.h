#pragma once

#include "ingest/shoot.h"

#include <array>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

// The small companion files that cameras write beside their clips. Any thread; nothing here looks at the disk.

namespace velmora {

inline constexpr auto sidecarExtensions = std::to_array<std::string_view>({"xml", "srt", "thm", "xmp", "ppn", "bim"});

inline bool isSidecar(const Path& file) {
    return hasExtension(file, sidecarExtensions);
}

/// Answers `sidecarPrimary` for many sidecars among the same files, which must outlive it.
class PrimaryIndex {
public:
    explicit PrimaryIndex(const std::vector<Path>& files);

    /// Null if it has none.
    const Path* primaryOf(const Path& sidecar) const;

private:
    /// For each folder and lower-case stem, the media file with the best claim.
    std::unordered_map<std::string, const Path*> best_;
};

/// The media file in the sidecar's folder whose stem, with or without "M01" added, is the sidecar's in any letter case.
/// An original wins over a camera proxy, and then the first path.
std::optional<Path> sidecarPrimary(const Path& sidecar, const std::vector<Path>& among);

/// What an import of `clips` must copy: their files and their sidecars among `allFiles`, once each, sorted by path.
std::vector<Path> associatedFiles(const std::vector<MediaClip>& clips, const std::vector<Path>& allFiles);

} // namespace velmora
