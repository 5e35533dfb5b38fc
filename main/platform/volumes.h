#pragma once

#include "platform/observable.h"
#include "platform/path.h"

#include <QString>

#include <functional>
#include <optional>
#include <vector>

namespace velmora {

struct MountedVolume {
    /// Where it is mounted.
    Path point;
    /// Whether the drive or its medium can be taken out.
    bool removable = false;
    /// Whether the drive can release its medium on request.
    bool ejectable = false;
    /// Maker, model, bus and kind of medium, as far as they are known: "SanDisk Extreme usb Secure Digital".
    QString medium;

    /// Whether it may be a card, and `Volumes::eject` can be asked for it. Readers and cameras differ in which of the
    /// two flags they raise.
    bool detachable() const { return removable || ejectable; }

    bool operator==(const MountedVolume&) const = default;
};

/// The mounted volumes, their comings and goings, and eject. Main thread only; nothing here waits for a drive.
class Volumes {
public:
    /// Whether a volume was mounted before this object began to watch, or since.
    enum class Arrival { alreadyThere, justMounted };

    /// Gets none on success, else the reason as a phrase without a full stop.
    using EjectHandler = std::function<void(const std::optional<QString>& refusal)>;

    Volumes(const Volumes&) = delete;
    Volumes& operator=(const Volumes&) = delete;
    virtual ~Volumes() = default;

    virtual std::vector<MountedVolume> mounted() const = 0;

    /// The innermost volume that holds `location`, following links.
    std::optional<MountedVolume> holding(const Path& location) const;

    /// Unmounts the volume at `point` and the others of its drive, then ejects the medium where the drive can. The
    /// unmounts are announced before `done` is called, which is on a later turn, and never once this object is gone.
    virtual void eject(const Path& point, EjectHandler done) = 0;

    /// A drive may be described only after its volume has been listed in `mounted` or announced here. The volume is
    /// then announced once more, with its original `Arrival`, as it turns out to be detachable.
    Subscription onMount(std::function<void(const MountedVolume&, Arrival)> observer) const {
        return didMount_.subscribe(std::move(observer));
    }

    /// A card that is pulled out while mounted counts as unmounted.
    Subscription onUnmount(std::function<void(const Path& point)> observer) const {
        return didUnmount_.subscribe(std::move(observer));
    }

protected:
    Volumes() = default;

    /// Call these once `mounted` tells the same.
    void announceMount(const MountedVolume& volume, Arrival arrival) const { didMount_.send(volume, arrival); }
    void announceUnmount(const Path& point) const { didUnmount_.send(point); }

private:
    mutable Signal<const MountedVolume&, Arrival> didMount_;
    mutable Signal<const Path&> didUnmount_;
};

} // namespace velmora
