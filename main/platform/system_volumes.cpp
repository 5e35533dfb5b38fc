/*
 * Merges the kernel's mount table and the UDisks2 listings into one map of volumes, keyed by mount
 * point. A change reported by either runs `refresh`, which looks at both again, then handles
 * departures, echoes and arrivals in that order. Changes go into the map first and are queued as
 * news, which `announce` then delivers. Ejecting unmounts the file systems of one drive one after
 * another, and then ejects the drive if it can be.
 */
#include "platform/system_volumes.h"

#include "platform/main_queue.h"
#include "platform/mount_monitor.h"
#include "platform/mount_table.h"
#include "platform/udisks.h"

#include <deque>
#include <map>

namespace velmora {
namespace {

/// What the two witnesses say of one mount point. Either may be the first to tell of a change, and of a pulled card
/// the kernel tells nothing.
struct Sighting {
    MountRef mount;
    std::optional<UDisks::Listing> listing;

    bool detachable() const { return listing && listing->volume.detachable(); }

    // The kernel may reuse the ID of a mount that has gone, so the source has to agree too. Two
    // sightings without a mount do not count as the same.
    bool sameMount(const Sighting& other) const {
        return mount && other.mount && mount->id == other.mount->id && mount->source == other.mount->source;
    }

    bool sameListing(const Sighting& other) const {
        return listing && other.listing && listing->device == other.listing->device &&
               listing->uuid == other.listing->uuid;
    }

    /// Whether this says nothing that `earlier` did not.
    bool repeats(const Sighting& earlier) const {
        // A witness that is silent now adds nothing new: mount 40 without a listing repeats mount
        // 40 with one, but not the other way round.
        return (!mount || sameMount(earlier)) && (!listing || sameListing(earlier));
    }
};

using Sightings = std::map<Path, Sighting>;

/// A volume is mounted from the first word of either witness, and unmounted from the first word of either.
class SystemVolumes final : public Volumes {
public:
    SystemVolumes() {
        // These are recorded without an announcement. A card among them is announced as
        // `alreadyThere` once the service lists it as detachable.
        for (auto& [point, sighting] : look().sightings)
            volumes_[point] = {sighting, Arrival::alreadyThere};
    }

    std::vector<MountedVolume> mounted() const override {
        std::vector<MountedVolume> volumes;
        volumes.reserve(volumes_.size());
        for (const auto& [point, volume] : volumes_)
            volumes.push_back(describe(point, volume.seen));
        return volumes;
    }

    void eject(const Path& point, EjectHandler done) override {
        const auto volume = volumes_.find(point);
        if (volume == volumes_.end() || !volume->second.seen.detachable()) {
            later_.post([done = std::move(done)] { done("The card is no longer mounted"); });
            return;
        }
        // The card itself goes last, so that after a refusal it is still there to be ejected again.
        std::vector<Sighting> order;
        // With two partitions of one drive mounted at A and B, ejecting A unmounts B first and
        // then A.
        for (const auto& [otherPoint, other] : volumes_)
            if (otherPoint != point && other.seen.listing &&
                other.seen.listing->drive == volume->second.seen.listing->drive)
                order.push_back(other.seen);
        order.push_back(volume->second.seen);
        unmountFrom(0, order, done);
    }

private:
    struct Volume {
        Sighting seen;
        Arrival arrival = Arrival::justMounted;
    };

    struct View {
        Sightings sightings;
        bool serviceAnswers = false;
    };

    static MountedVolume describe(const Path& point, const Sighting& seen) {
        return seen.listing ? seen.listing->volume : MountedVolume{.point = point};
    }

    View look() const {
        View view;
        // Mounts stacked on one point share a key, so the last in the table wins.
        for (const MountRef& mount : currentMounts())
            view.sightings[mount->point].mount = mount;
        if (const auto listings = udisks_.listings()) {
            view.serviceAnswers = true;
            for (const UDisks::Listing& listing : *listings)
                view.sightings[listing.volume.point].listing = listing;
        }
        return view;
    }

    void refresh() {
        View view = look();
        noteDepartures(view);
        ignoreEchoes(view.sightings);
        noteArrivals(view);
        // Set last, because `noteArrivals` needs to know whether the service had answered at the
        // refresh before this one.
        serviceAnswered_ = view.serviceAnswers;
        announce();
    }

    void noteDepartures(const View& view) {
        // Walks a copy, since `depart` erases from `volumes_`.
        for (const auto& [point, volume] : std::map(volumes_)) {
            const Sighting now = view.sightings.contains(point) ? view.sightings.at(point) : Sighting();
            const bool unmounted = volume.seen.mount && !now.sameMount(volume.seen);
            // A service that does not answer proves nothing, so its silence ends no volume. A
            // fixed disk that drops out of the listings stays as long as the kernel shows it; a
            // detachable one goes at once, even if its mount remains.
            const bool unlisted = view.serviceAnswers && volume.seen.listing && !now.sameListing(volume.seen);
            if (unmounted || (unlisted && (volume.seen.detachable() || !now.mount)))
                depart(point);
        }
    }

    void depart(const Path& point) {
        departed_[point] = volumes_.at(point).seen;
        volumes_.erase(point);
        news_.emplace_back([this, point] { announceUnmount(point); });
    }

    /// Takes out what the slower witness still says of a volume that has gone.
    void ignoreEchoes(Sightings& sightings) {
        // After a card is pulled, the kernel may still show its mount 40. That repeats what
        // `departed_` holds, so it is taken out here and `noteArrivals` does not bring the card
        // back.
        Sightings echoes;
        for (const auto& [point, before] : departed_)
            if (const auto now = sightings.find(point); now != sightings.end() && now->second.repeats(before))
                echoes.insert(sightings.extract(now));
        // Keeps just what is still being said. A point that both have dropped is forgotten, and a
        // listing that returns after a refresh without it counts as new.
        departed_ = std::move(echoes);
    }

    void noteArrivals(const View& view) {
        for (const auto& [point, now] : view.sightings) {
            // Of what the service lists in its first answer, only the kernel can tell that it is new.
            const Arrival arrival = now.mount || serviceAnswered_ ? Arrival::justMounted : Arrival::alreadyThere;
            const auto [entry, isNew] = volumes_.try_emplace(point, Volume{.arrival = arrival});
            Volume& volume = entry->second;
            // A card that the kernel shows first is announced with its path alone, and again with
            // its full description when the service lists it. The second announcement keeps the
            // arrival of the first.
            const bool turnsOutDetachable = now.detachable() && !volume.seen.detachable();
            volume.seen.mount = now.mount;
            // Without an answer, the last known listing stays.
            if (view.serviceAnswers)
                volume.seen.listing = now.listing;
            if (isNew || turnsOutDetachable)
                news_.emplace_back([this, mounted = describe(point, now), arrival = volume.arrival] {
                    announceMount(mounted, arrival);
                });
        }
    }

    /// An observer may open a dialog, during which more happens; the queue keeps the order.
    void announce() {
        while (!news_.empty()) {
            // Taken off the queue before it is called, so that a nested `announce` goes on with
            // the next item instead of repeating this one.
            const auto next = std::move(news_.front());
            news_.pop_front();
            next();
        }
    }

    void unmountFrom(size_t index, const std::vector<Sighting>& order, const EjectHandler& done) {
        // The handler copies `order` and `done`, because the answer comes after this call has
        // returned. A refusal ends the chain; file systems unmounted before it stay unmounted.
        udisks_.unmount(order[index].listing->device, [=, this](const std::optional<QString>& refusal) {
            if (refusal)
                done(refusal);
            else if (index + 1 < order.size())
                unmountFrom(index + 1, order, done);
            else
                releaseMedium(order, done);
        });
    }

    void releaseMedium(const std::vector<Sighting>& unmounted, const EjectHandler& done) {
        // The answer can overtake both witnesses.
        for (const Sighting& sighting : unmounted) {
            const auto volume = volumes_.find(sighting.listing->volume.point);
            // The comparison spares a different volume that has been mounted at the same point in
            // the meantime.
            if (volume != volumes_.end() && volume->second.seen.repeats(sighting))
                depart(sighting.listing->volume.point);
        }
        // Observers hear of the unmounting before `done` is called or the drive is asked to eject.
        announce();
        const UDisks::Listing& card = *unmounted.back().listing;
        if (card.volume.ejectable)
            udisks_.eject(card.drive, done);
        else
            done(std::nullopt);
    }

    std::map<Path, Volume> volumes_;
    Sightings departed_;
    bool serviceAnswered_ = false;
    std::deque<std::function<void()>> news_;
    // Both watchers are declared after the state that `refresh` changes, so they are destroyed
    // before it.
    MountMonitor monitor_{[this] { refresh(); }};
    UDisks udisks_{[this] { refresh(); }};
    MainQueue later_;
};

} // namespace

std::unique_ptr<Volumes> systemVolumes() {
    return std::make_unique<SystemVolumes>();
}

} // namespace velmora
