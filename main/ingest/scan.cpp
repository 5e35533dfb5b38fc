/*
 * Walks a folder tree, inspects the footage in it and groups the clips into shoots. `scanMedia`
 * and `listMedia` share `walkCard` and `isFootage`, which keeps their idea of what counts as a
 * clip the same; change the filter there and not in one of them. Grouping is a separate step that
 * reads the camera settings but not the disk walk, so it also works on clips from elsewhere.
 */
#include "ingest/scan.h"

#include "ingest/inspection.h"
#include "ingest/locations.h"
#include "ingest/prefs.h"
#include "platform/folders.h"

#include <algorithm>
#include <tuple>

namespace velmora {
namespace {

using PathHandler = std::function<void(const Path&)>;

/// Calls `visit` for every regular file.
void walkCard(const Path& root, const Cancellation& cancel, const PathHandler& visit, const PathHandler& unreadable) {
    requireDirectory(root);
    const auto visitEntry = [&](const FolderEntry& entry) {
        // Checked for each entry, folders included, so that a cancelled walk ends soon even where
        // there is no media.
        cancel.check();
        if (entry.type == FileType::regular)
            visit(entry.path);
    };
    // False means that the root itself failed and ends the scan; folders below it go to
    // `unreadable` and the walk goes on.
    if (!walkFolder(root, visitEntry, unreadable))
        throw fail("Cannot read this card. Check its connection and access permissions.");
}

/// Cameras keep small pictures of their clips in folders of this name.
bool isThumbnail(const Path& file) {
    // The slashes on both sides make this match a folder and not a file that merely has the name.
    return pathText(file).contains("/THMBNL/", Qt::CaseInsensitive);
}

bool isFootage(const Path& file) {
    return isMediaFile(file) && !isThumbnail(file);
}

/// Clips are heavy to move and far apart in memory, so it is their times and addresses that are sorted.
std::vector<std::pair<Time, MediaClip*>> inTimeOrder(std::vector<MediaClip>& clips) {
    std::vector<std::pair<Time, MediaClip*>> order;
    order.reserve(clips.size());
    for (MediaClip& clip : clips)
        order.emplace_back(clip.recorded, &clip);
    // Clips with equal times are ordered by path, so the result does not depend on the order of
    // the walk. The addresses point into `clips`, which must not grow while they are in use.
    std::ranges::stable_sort(order, {},
                             [](const auto& entry) { return std::tie(entry.first, entry.second->url.native()); });
    return order;
}

// With a gap of 60, a shoot ending at 10:00 takes a clip from 10:59 but not one from 11:00. A clip
// at 00:05 never joins a shoot that ended at 23:50, whatever the gap.
bool continuesShoot(Time shootEnd, const MediaClip& clip, double gapMinutes) {
    return secondsBetween(shootEnd, clip.recorded) < gapMinutes * 60 && localDay(shootEnd) == localDay(clip.recorded);
}

} // namespace

ScanResult scanMedia(const Path& root, const Cancellation& cancel,
                     const std::function<void(const QString&)>& progress) {
    ScanResult result;
    std::vector<MediaClip> clips;
    const auto visit = [&](const Path& file) {
        // Recorded before the filter, because sidecars are later looked up among all files.
        result.files.push_back(file);
        if (!isFootage(file))
            return;
        if (progress)
            progress("Reading " + QString::number(clips.size() + 1) + ": " + fileName(file));
        try {
            clips.push_back(inspectClip(file, root));
        } catch (const std::runtime_error&) {
            // One unreadable clip costs a warning and not the whole scan.
            result.warnings.append("Could not inspect " + fileName(file));
        }
    };
    walkCard(root, cancel, visit,
             [&](const Path& folder) { result.warnings.append("Could not read " + fileName(folder)); });
    result.groups = groupClips(std::move(clips), Prefs::shootGapMinutes());
    return result;
}

MediaListing listMedia(const Path& root, const Cancellation& cancel) {
    MediaListing listing;
    const auto visit = [&](const Path& file) {
        if (isFootage(file))
            listing.media.push_back(file);
    };
    walkCard(root, cancel, visit, [&](const Path& folder) { listing.unreadable.push_back(folder); });
    return listing;
}

std::vector<ShootGroup> groupClips(std::vector<MediaClip> clips, double gapMinutes) {
    const QStringList cameras = cameraChoices();
    const QString defaultCamera = Prefs::defaultCamera();
    std::vector<ShootGroup> shoots;
    Time shootEnd;
    for (const auto& [recorded, clip] : inTimeOrder(clips)) {
        if (shoots.empty() || !continuesShoot(shootEnd, *clip, gapMinutes)) {
            const QString hint = clip->cameraHint.value_or(QString());
            // The first clip alone decides the camera, and its hint counts only if it is among the
            // configured names.
            shoots.push_back({.camera = cameras.contains(hint) ? hint : defaultCamera});
            shootEnd = clip->end();
        }
        // A long clip can outlast later ones: after 10:00 to 11:00, a clip from 10:10 to 10:12
        // leaves the end at 11:00.
        shootEnd = std::max(shootEnd, clip->end());
        // Emptying the clip is possible here because the sorting that reads its path is already
        // done.
        shoots.back().clips.push_back(std::move(*clip));
    }
    return shoots;
}

} // namespace velmora
