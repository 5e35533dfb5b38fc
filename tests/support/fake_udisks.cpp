/*
 * Plays the disk service from a table of objects, `objects_`, that clients can fetch whole. Each
 * change goes into that table first and is then announced by a signal, so both tell the same
 * story. `cards_` leads from a mount point to the objects behind it. Requests from clients are
 * noted, then answered at once or held, and a granted one changes the table just as the test's own
 * calls do.
 */
#include "support/fake_udisks.h"

#include <QDBusMetaType>

#include <algorithm>

namespace velmora::test {
namespace {

const QString root = "/org/freedesktop/UDisks2";
constexpr auto blockInterface = "org.freedesktop.UDisks2.Block";
constexpr auto driveInterface = "org.freedesktop.UDisks2.Drive";
constexpr auto filesystemInterface = "org.freedesktop.UDisks2.Filesystem";
constexpr auto objectManager = "org.freedesktop.DBus.ObjectManager";

QVariantMap mountPoints(const QByteArrayList& points) {
    return {{"MountPoints", QVariant::fromValue(points)}};
}

} // namespace

FakeUDisks::FakeUDisks(const PrivateBus& systemBus)
    : service_(systemBus, "org.freedesktop.UDisks2", [this](const QDBusMessage& call) { return receive(call); }) {
    // These types must be known to QtDBus before they can be sent inside a message.
    qDBusRegisterMetaType<QByteArrayList>();
    qDBusRegisterMetaType<Interfaces>();
    qDBusRegisterMetaType<decltype(objects_)>();
}

void FakeUDisks::insert(const Path& point, const FakeDrive& drive) {
    // Drives and file systems share one counter: the first insert makes drive1 and sd2, the latter
    // with the UUID "2".
    const QString object = root + "/drives/drive" + QString::number(++serial_);
    add(object, {{driveInterface,
                  {{"Removable", drive.removable},
                   {"MediaRemovable", drive.mediaRemovable},
                   {"Ejectable", drive.ejectable},
                   {"MediaAvailable", true},
                   {"Vendor", drive.vendor},
                   {"Model", drive.model},
                   {"ConnectionBus", drive.connectionBus},
                   {"Media", drive.media}}}});
    addFilesystem(point, object);
}

void FakeUDisks::addPartition(const Path& point, const Path& sibling) {
    // `at` throws if nothing was ever announced at `sibling`.
    addFilesystem(point, cards_.at(sibling).drive);
}

void FakeUDisks::unmount(const Path& point) {
    // The entry in `cards_` stays, so `mount` can find the device again.
    change(cards_.at(point).device, filesystemInterface, mountPoints({}));
}

void FakeUDisks::mount(const Path& point) {
    // UDisks2 gives mount points as null-terminated bytes, so "/media/card" is sent as 12 bytes,
    // not 11.
    change(cards_.at(point).device, filesystemInterface, mountPoints({QByteArray(point.c_str()) + '\0'}));
}

void FakeUDisks::pullCard(const Path& point) {
    // Only the drive changes. The file system stays listed with its mount point, as no one has
    // unmounted it.
    change(cards_.at(point).drive, driveInterface, {{"MediaAvailable", false}, {"Media", ""}});
}

void FakeUDisks::unplug(const Path& point) {
    // The file system goes before the drive that it refers to.
    remove(cards_.at(point).device);
    remove(cards_.at(point).drive);
}

void FakeUDisks::answerNext() {
    // This copy is needed because erasing the element would destroy the message. With nothing
    // held, `at` throws.
    const QDBusMessage call = held_.at(0);
    held_.erase(held_.begin());
    answer(call);
}

bool FakeUDisks::receive(const QDBusMessage& call) {
    if (call.path() == root && call.interface() == objectManager && call.member() == "GetManagedObjects") {
        service_.send(call.createReply(QVariant::fromValue(objects_)));
        wasListed_ = true;
        return true;
    }
    // Every member other than Unmount is taken for a request to a drive. It counts only if the
    // object has that interface, so an Eject sent to a file system is turned down here.
    const QString owner = call.member() == "Unmount" ? filesystemInterface : driveInterface;
    if (call.interface() != owner || call.signature() != "a{sv}" ||
        !objects_.value(QDBusObjectPath(call.path())).contains(owner))
        return false;
    // Noted before the answer, so a test can see a request that is still held.
    requests << requestText(call);
    if (holdsAnswers)
        held_.push_back(call);
    else
        answer(call);
    return true;
}

// This text is also the key into `refusals`: for a card at /media/CARD it is "Unmount CARD".
QString FakeUDisks::requestText(const QDBusMessage& call) const {
    return call.member() == "Unmount" ? "Unmount " + fileName(pointOf(call.path())) : call.member();
}

/// The answer goes ahead of the signal, which is the harder order for a client.
void FakeUDisks::answer(const QDBusMessage& call) {
    // Looked up when the answer is due, so a refusal added while the request is held still
    // applies. A refused request changes nothing.
    if (const auto refusal = refusals.find(requestText(call)); refusal != refusals.end()) {
        service_.send(call.createErrorReply("org.freedesktop.UDisks2.Error.Failed", refusal->second));
    } else if (call.member() == "Unmount") {
        const Path point = pointOf(call.path());
        if (onUnmount)
            onUnmount(point);
        service_.send(call.createReply());
        unmount(point);
    } else {
        service_.send(call.createReply());
        // Eject and PowerOff have the same effect: the medium is gone, but the objects stay.
        change(call.path(), driveInterface, {{"MediaAvailable", false}});
    }
}

Path FakeUDisks::pointOf(const QString& device) const {
    const auto card = std::ranges::find_if(cards_, [&](const auto& entry) { return entry.second.device == device; });
    // An unknown device gives an empty path.
    return card == cards_.end() ? Path() : card->first;
}

void FakeUDisks::addFilesystem(const Path& point, const QString& drive) {
    const QString serial = QString::number(++serial_);
    const QString device = root + "/block_devices/sd" + serial;
    // This must be in place before `mount` below, which looks the point up. A later card at the
    // same point takes over the entry.
    cards_[point] = {device, drive};
    // The file system first appears unmounted, and its mount point follows as a separate change.
    add(device, {{blockInterface, {{"Drive", QVariant::fromValue(QDBusObjectPath(drive))}, {"IdUUID", serial}}},
                 {filesystemInterface, mountPoints({})}});
    mount(point);
}

void FakeUDisks::add(const QString& object, const Interfaces& interfaces) {
    objects_[QDBusObjectPath(object)] = interfaces;
    service_.send(QDBusMessage::createSignal(root, objectManager, "InterfacesAdded")
                  << QVariant::fromValue(QDBusObjectPath(object)) << QVariant::fromValue(interfaces));
}

void FakeUDisks::remove(const QString& object) {
    // Taking the object out also yields its interface names, which the signal has to list.
    const QStringList interfaces = objects_.take(QDBusObjectPath(object)).keys();
    service_.send(QDBusMessage::createSignal(root, objectManager, "InterfacesRemoved")
                  << QVariant::fromValue(QDBusObjectPath(object)) << interfaces);
}

void FakeUDisks::change(const QString& object, const QString& interface, const QVariantMap& properties) {
    // Merges into what is there, so properties that are not named keep their values.
    objects_[QDBusObjectPath(object)][interface].insert(properties);
    service_.send(QDBusMessage::createSignal(object, "org.freedesktop.DBus.Properties", "PropertiesChanged")
                  << interface << properties << QStringList());
}

} // namespace velmora::test
