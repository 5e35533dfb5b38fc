#include "ingest/locations.h"
#include "ingest/prefs.h"
#include "model/import_model.h"

#include <algorithm>

namespace velmora {
namespace {

/// A link to a card leads nowhere once the card is gone, so such a location counts as having been on it.
bool wasOn(const Path& location, const Path& volume) {
    return liesWithin(location, volume) || contained(location, volume) || !containmentPath(location);
}

} // namespace

void ImportModel::followVolumes() {
    if (!services_.volumes)
        return;
    observers_.push_back(services_.volumes->onMount(
        [this](const MountedVolume& volume, Volumes::Arrival arrival) { volumeMounted(volume.point, arrival); }));
    observers_.push_back(services_.volumes->onUnmount([this](const Path& point) { volumeUnmounted(point); }));
}

void ImportModel::startWatcher() {
    if (!services_.volumes)
        return;
    watching_ = true;
    for (const MountedVolume& volume : services_.volumes->mounted())
        considerCard(volume.point, false);
}

void ImportModel::considerCard(const Path& volume, bool notify) {
    if (!*monitor)
        return;
    const auto mounted = volumeHolding(volume);
    if (!mounted || !mounted->detachable() || !hasCardFolder(volume) ||
        std::ranges::find(*pendingCards, volume) != pendingCards->end())
        return;

    pendingCards.modify([&](auto& cards) { cards.push_back(volume); });
    if (notify && services_.notifications)
        services_.notifications->cardConnected(volume);
    if (const auto& comeForward = showPopover ? showPopover : showWindow; comeForward && Prefs::popUpOnCard())
        comeForward();
    if (!*source || (!groups->empty() && !hasUndecidedShoot()))
        scan(volume);
}

void ImportModel::volumeMounted(const Path& volume, Volumes::Arrival arrival) {
    // Whether it holds the source or appears inside it, the source now shows other files than were checked.
    if (*source && overlapping(**source, volume)) {
        if (contained(**source, volume))
            unmountedSource_.reset();
        dropCardCheck();
        cardArt = std::nullopt;
        refreshCardCheck();
    } else {
        otherVolumeChanged(volume);
    }
    if (watching_)
        considerCard(volume, arrival == Volumes::Arrival::justMounted);
}

void ImportModel::volumeUnmounted(const Path& volume) {
    pendingCards.modify(
        [&](auto& cards) { std::erase_if(cards, [&](const Path& card) { return wasOn(card, volume); }); });
    if (services_.notifications)
        services_.notifications->cardRemoved(volume);

    if (*source && wasOn(**source, volume)) {
        unmountedSource_ = *source;
        dropCardCheck();
    } else if (*source && contained(volume, **source)) {
        dropCardCheck();
        refreshCardCheck();
    } else {
        otherVolumeChanged(volume);
    }

    const ImportJob* running = activeJob();
    const std::optional<Path> affected = running ? running->sourceRoot : *source;
    if (!affected || !wasOn(*affected, volume))
        return;
    cancellation.cancel();
    if (volume != ejecting_)
        error = "The source card was disconnected. Reconnect it and scan again; verified copies are retained.";
}

/// Copies may lie on any drive, and the verdict names the one that holds the projects folder.
void ImportModel::otherVolumeChanged(const Path& volume) {
    if (wasOn(*root, volume))
        dropCardCheck();
    else if (busy())
        return; // a check follows when the work ends
    refreshCardCheck();
}

void ImportModel::ejectSource() {
    if (!*source || busy() || ejecting_)
        return;
    const auto volume = sourceAvailable() ? volumeHolding(**source) : std::nullopt;
    if (!volume || !volume->detachable()) {
        error = "This source is not an ejectable card. Eject removable media in Finder.";
        return;
    }

    // A check keeps folders of the card open, for which the system would refuse to unmount it.
    currentCheck_.cancel();
    ejecting_ = volume->point;
    services_.volumes->eject(volume->point, [this, main = mainQueue_.sender()](const std::optional<QString>& refusal) {
        main.post([this, refusal] { finishEject(refusal); });
    });
}

void ImportModel::finishEject(const std::optional<QString>& refusal) {
    ejecting_.reset();
    if (refusal)
        error = "Could not eject: " + *refusal + ". Use Finder after other apps finish using the card.";
    else
        status = "Card ejected. Originals are unchanged.";
    refreshCardCheck();
}

std::optional<MountedVolume> ImportModel::volumeHolding(const Path& location) const {
    return services_.volumes ? services_.volumes->holding(location) : std::nullopt;
}

} // namespace velmora
