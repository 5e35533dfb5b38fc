#pragma once

#include "platform/volumes.h"

#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace velmora {

/// The UDisks2 service, seen through a copy of its properties that its signals keep current. Main thread only; it
/// never waits for the service, which may be absent, start late or start again.
class UDisks {
public:
    /// One mount point of one file system.
    struct Listing {
        MountedVolume volume;
        /// The service's names for the device and its drive. A device need not have a drive.
        QString device;
        QString drive;
        QString uuid;
    };

    /// `changed` is called whenever `listings` may answer differently.
    explicit UDisks(std::function<void()> changed);
    ~UDisks();

    /// What is mounted from media that are still present. None while the service has not answered or is gone.
    std::optional<std::vector<Listing>> listings() const;

    /// `done` is called on a later turn, and never once this object is gone.
    void unmount(const QString& device, Volumes::EjectHandler done);
    void eject(const QString& drive, Volumes::EjectHandler done);

private:
    class Client;
    std::unique_ptr<Client> client_;
};

} // namespace velmora
