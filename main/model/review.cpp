/*
 * Holds the edits a user makes while reviewing: selecting a shoot, including clips, setting the
 * clock, and splitting, merging or moving between shoots. Split, merge and move start from the
 * selected shoot and refuse locked ones. They find everything by index first and then change the
 * list in a single `modify`, as indexes and references into `groups` do not outlast an insertion
 * or removal. Identifiers do, so the selection is kept as one.
 */
#include "model/import_model.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace velmora {
namespace {

constexpr double minutesInAWeek = 7 * 24 * 60;

std::optional<size_t> indexOf(const std::vector<ShootGroup>& groups, const std::optional<Uuid>& id) {
    // An empty `id` equals no shoot's identifier, so no selection gives no index.
    const auto match = std::ranges::find(groups, id, &ShootGroup::id);
    return match == groups.end() ? std::nullopt : std::optional<size_t>(match - groups.begin());
}

std::optional<std::ptrdiff_t> placeOf(const ShootGroup& group, const QString& clipID) {
    const auto match = std::ranges::find(group.clips, clipID, &MediaClip::id);
    return match == group.clips.end() ? std::nullopt : std::optional(match - group.clips.begin());
}

/// At equal times, the clips that `to` has already come first.
void transferClips(ShootGroup& from, std::ptrdiff_t first, std::ptrdiff_t last, ShootGroup& to) {
    // `from` and `to` must be different shoots, as the clips are appended to one before they are
    // erased from the other.
    std::move(from.clips.begin() + first, from.clips.begin() + last, std::back_inserter(to.clips));
    from.clips.erase(from.clips.begin() + first, from.clips.begin() + last);
    std::ranges::stable_sort(to.clips, {}, &MediaClip::recorded);
}

auto at(std::vector<ShootGroup>& groups, size_t index) {
    return groups.begin() + static_cast<std::ptrdiff_t>(index);
}

} // namespace

std::optional<size_t> ImportModel::selectedIndex() const {
    return indexOf(*groups, *selectedID);
}

std::optional<size_t> ImportModel::editableIndex() const {
    const auto index = selectedIndex();
    return index && !isLocked((*groups)[*index]) ? index : std::nullopt;
}

const ShootGroup* ImportModel::current() const {
    return *selectedID ? shoot(**selectedID) : nullptr;
}

const ShootGroup* ImportModel::shoot(const Uuid& id) const {
    const auto index = indexOf(*groups, id);
    return index ? &(*groups)[*index] : nullptr;
}

void ImportModel::editShoot(const Uuid& id, const std::function<void(ShootGroup&)>& change) {
    if (const auto index = indexOf(*groups, id)) {
        groups.modify([&](auto& all) { change(all[*index]); });
        // Counts edits of a shoot's own fields made through here; including, splitting, merging
        // and moving clips leave it alone.
        ++shootEdits_;
    }
}

void ImportModel::setIncluded(const Uuid& id, bool included, const std::function<bool(const MediaClip&)>& which) {
    const auto index = indexOf(*groups, id);
    if (!index)
        return;
    groups.modify([&](auto& all) {
        // An empty `which` means all the clips of the shoot.
        for (MediaClip& clip : all[*index].clips)
            if (!which || which(clip))
                clip.included = included;
    });
}

void ImportModel::select(std::optional<Uuid> id) {
    selectedID = id;
    clearSuggestion();
    loadShootDay();
    // While work is running, the status line is left to that work.
    if (const ShootGroup* group = current(); group && !busy())
        status = group->imported ? group->result : "Review the clips, choose a project, then confirm the import.";
}

void ImportModel::updateClock(double minutes) {
    // NaN is caught first because its comparisons are all false and `std::clamp` would let it
    // through. It becomes the upper bound, 10080 minutes; infinities are clamped to the nearer
    // bound.
    clockMinutes = std::isnan(minutes) ? minutesInAWeek : std::clamp(minutes, -minutesInAWeek, minutesInAWeek);
    clearSuggestion();
    loadShootDay();
}

void ImportModel::split(const QString& clipID) {
    const auto index = editableIndex();
    const auto place = index ? placeOf((*groups)[*index], clipID) : std::nullopt;
    // A split at the first clip would leave the head empty. With clips A, B, C and D, splitting at
    // C gives A, B and C, D.
    if (!place || *place == 0)
        return;
    groups.modify([&](auto& all) {
        ShootGroup& head = all[*index];
        ShootGroup tail{.camera = head.camera};
        std::move(head.clips.begin() + *place, head.clips.end(), std::back_inserter(tail.clips));
        head.clips.resize(*place);
        // The insertion comes last because it may move the whole list in memory, after which
        // `head` no longer refers to the shoot.
        all.insert(at(all, *index + 1), std::move(tail));
    });
    status = "Split into two shoots. Review the project for each.";
}

void ImportModel::mergeNext() {
    const auto index = editableIndex();
    if (!index || *index + 1 == groups->size() || isLocked((*groups)[*index + 1]))
        return;
    groups.modify([&](auto& all) {
        const auto next = at(all, *index + 1);
        // The selected shoot takes the clips and keeps its own identifier and camera, so the
        // selection stays valid when the next one is erased.
        transferClips(*next, 0, std::ssize(next->clips), all[*index]);
        all.erase(next);
    });
    status = "Groups combined. Review the clips before importing.";
}

void ImportModel::moveClip(const QString& clipID, const Uuid& target) {
    const auto from = editableIndex();
    const auto to = indexOf(*groups, target);
    if (!from || !to || from == to || isLocked((*groups)[*to]))
        return;
    const auto place = placeOf((*groups)[*from], clipID);
    if (!place)
        return;

    const Uuid receiver = target; // `target` may refer into the list that is about to change
    const bool wasLastClip = (*groups)[*from].clips.size() == 1;
    groups.modify([&](auto& all) {
        // The emptied shoot is erased only after the transfer, since erasing it first could shift
        // the index in `to`.
        transferClips(all[*from], *place, *place + 1, all[*to]);
        if (wasLastClip)
            all.erase(at(all, *from));
    });
    // The selected shoot is gone, so the selection follows the clip. Moving the only clip from
    // index 0 to 2 leaves the receiver at index 1, which is why it is sought by identifier.
    if (wasLastClip)
        select(receiver);
}

} // namespace velmora
