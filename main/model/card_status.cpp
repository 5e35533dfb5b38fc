/*
 * Works out what is shown about the source: its name, its picture data and how much of it has no
 * copy. The card check and the art are computed in the background, and each result is dropped if
 * the source has changed meanwhile. A check can also be cancelled, by a newer one or by
 * `dropCardCheck`.
 */
#include "ingest/locations.h"
#include "model/import_model.h"
#include "platform/labels.h"
#include "platform/mount_table.h"
#include "platform/volume.h"

#include <algorithm>
#include <map>

namespace velmora {
namespace {

/// Counting the root, /Volumes/CARD has three.
constexpr std::ptrdiff_t mostComponentsOfAVolume = 3;

/// The desktop mounts cards deeper than that: /media/<user>/<label>.
bool standsForItsVolume(const Path& folder) {
    const MountRef mount = mountHolding(folder);
    // /media/user/CARD has four components and so needs the mount test. The mount point is
    // compared with the resolved path, so a link to it counts too.
    return std::ranges::distance(folder) <= mostComponentsOfAVolume || (mount && mount->point == resolvedPath(folder));
}

std::vector<Path> clipFiles(const std::vector<ShootGroup>& groups) {
    std::vector<Path> files;
    for (const ShootGroup& group : groups)
        for (const MediaClip& clip : group.clips)
            files.push_back(clip.url);
    return files;
}

std::int64_t clipBytes(const std::vector<ShootGroup>& groups) {
    std::int64_t bytes = 0;
    for (const ShootGroup& group : groups)
        for (const MediaClip& clip : group.clips)
            bytes += clip.bytes;
    return bytes;
}

QString dominantCamera(const std::vector<ShootGroup>& groups) {
    std::map<QString, int> counts;
    for (const ShootGroup& group : groups)
        for (const MediaClip& clip : group.clips)
            if (clip.cameraHint)
                ++counts[*clip.cameraHint];
    // Without a single camera hint, the last group's camera stands in.
    if (counts.empty())
        return groups.empty() ? QString() : groups.back().camera;
    // On a tie the first name in the map's order wins: two cameras with 3 clips each give the one
    // that sorts first.
    return std::ranges::max_element(counts, {}, [](const auto& entry) { return entry.second; })->first;
}

/// May wait for the drive, so it is not for the main thread.
CardArt describedAsMedium(const CardArt& folder, const MountedVolume& volume) {
    // A failed query and a missing answer both become none, and the card is then drawn as a plain
    // folder.
    const auto space = outcomeOf([&] { return volumeSpace(volume.point); }).result.value_or(std::nullopt);
    if (!space)
        return folder;
    const QString brand = volume.medium.toLower();
    return {.name = folder.name,
            .capacity = marketedCapacity(space->total),
            .kind = mediumKind(brand),
            .camera = folder.camera,
            .brand = brand};
}

} // namespace

bool ImportModel::sourceAvailable() const {
    // A source marked as unmounted is unavailable even while something exists at its path.
    return *source && *source != unmountedSource_ && pathExists(**source);
}

QString ImportModel::cardName() const {
    if (!*source)
        return {};
    const Path& folder = **source;
    return (standsForItsVolume(folder) ? volumeName(folder) : std::nullopt).value_or(fileName(folder));
}

void ImportModel::dropCardCheck() {
    // The callback of a running check tests this token, so a late result cannot bring the old
    // check back.
    currentCheck_.cancel();
    cardCheck = std::nullopt;
}

void ImportModel::refreshCardCheck() {
    std::vector<Path> clips = clipFiles(*groups);
    const bool nothingToCheck = !*source || *scanning || *source == unmountedSource_;
    // A review without clips is checked all the same: its scan may have been stopped, or the card shot on since.
    if (nothingToCheck || clips.empty())
        dropCardCheck();
    // A check would keep a card that is being ejected busy. One follows when the eject has been answered.
    if (nothingToCheck || (ejecting_ && contained(**source, *ejecting_)))
        return;
    if (!*cardArt || (*cardArt)->name != cardName())
        refreshCardArt();

    // Starts with the reviewed folder alone and widens to the whole volume if that is detachable.
    CheckScope scope{.source = **source};
    if (const auto volume = volumeHolding(scope.source); volume && volume->detachable())
        scope.medium = volume->point;
    const bool hasClips = !clips.empty();
    // Cancels the previous check and leaves a new token, which the worker and the callback below
    // both capture.
    std::exchange(currentCheck_, Cancellation()).cancel();
    inBackground([scope, clips = std::move(clips), approved = approvedCopies(*jobs), history = ledger,
                  cancel = currentCheck_] { return checkCard(scope, clips, approved, history, cancel); },
                 [this, hasClips, checked = **source, cancel = currentCheck_](Outcome<CardCheck> outcome) {
                     // For a source without clips, a result with nothing missing is not shown;
                     // only a warning is.
                     const bool warns = outcome.result && outcome.result->missing > 0;
                     if (!cancel.cancelled() && *source == checked && (hasClips || warns))
                         cardCheck = std::move(outcome.result);
                 });
}

void ImportModel::refreshCardArt() {
    if (!*source) {
        cardArt = std::nullopt;
        return;
    }
    const CardArt folder{.name = cardName(),
                         .capacity = byteLabel(clipBytes(*groups)),
                         .kind = "FOLDER",
                         .camera = dominantCamera(*groups)};
    auto volume = volumeHolding(**source);
    // A folder inside a volume keeps the folder art, as the volume's capacity would not describe
    // it.
    if (volume && volume->point != resolvedPath(**source))
        volume.reset();
    inBackground([folder, volume] { return volume ? describedAsMedium(folder, *volume) : folder; },
                 [this, probed = **source](Outcome<CardArt> outcome) {
                     if (*source == probed)
                         cardArt = std::move(outcome.result);
                 });
}

} // namespace velmora
