#pragma once

#include "ingest/cancellation.h"
#include "ingest/shoot.h"

#include <functional>
#include <vector>

// From a card, or any folder of media, to a proposal of shoots. Any thread; nothing is written.

namespace velmora {

/// Walks `root`, inspects its media files and groups them. Hidden entries and links are passed over. `progress` is
/// called on this thread before each inspection. Returns a whole result or throws.
ScanResult scanMedia(const Path& root, const Cancellation& cancel = {},
                     const std::function<void(const QString&)>& progress = {});

struct MediaListing {
    /// Every file that a scan would try to make a clip of, those it would fail on included. Such a file's name need
    /// not be text, so compare these with `MediaClip::url` and not with its `id`.
    std::vector<Path> media;
    /// The folders that could not be listed, and may hold anything.
    std::vector<Path> unreadable;
};

/// The walk of `scanMedia` without its inspections. Throws as it does when `root` itself cannot be read.
MediaListing listMedia(const Path& root, const Cancellation& cancel = {});

/// Shoots in time order. A clip joins a shoot if it starts on the day that the shoot ends, less than the gap later.
std::vector<ShootGroup> groupClips(std::vector<MediaClip> clips, double gapMinutes = 60);

} // namespace velmora
