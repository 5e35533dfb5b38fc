/*
 * Mirrors the object tree of UDisks2 in memory and derives the mounted volumes from it. `Client`
 * subscribes to the service's signals, asks once for all objects, and from then on applies the
 * signals to its copy, calling `changed_` after each update. `listings` reads that copy without
 * any call on the bus. Unmounting and ejecting are asynchronous calls whose errors become a text
 * for the user. When the service changes its owner, the copy is dropped and, if there is a new
 * owner, requested again.
 */
#include "platform/udisks.h"

#include "platform/system_bus.h"
#include "platform/workers.h"

#include <QDBusArgument>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusServiceWatcher>

namespace velmora {
namespace {

namespace Name {
constexpr auto service = "org.freedesktop.UDisks2";
constexpr auto root = "/org/freedesktop/UDisks2";
constexpr auto block = "org.freedesktop.UDisks2.Block";
constexpr auto drive = "org.freedesktop.UDisks2.Drive";
constexpr auto filesystem = "org.freedesktop.UDisks2.Filesystem";
constexpr auto notMounted = "org.freedesktop.UDisks2.Error.NotMounted";
constexpr auto objectManager = "org.freedesktop.DBus.ObjectManager";
constexpr auto properties = "org.freedesktop.DBus.Properties";
constexpr auto noObject = "/";
} // namespace Name

/// An answer may have to wait for a password dialog, for a slow card, or for a service that is still starting.
constexpr int patienceMilliseconds = 5 * 60 * 1000;

using Interfaces = QMap<QString, QVariantMap>;
using Objects = QMap<QDBusObjectPath, Interfaces>;

template <class T>
T argument(const QDBusMessage& message, int index) {
    // An argument that is missing gives an empty `T`, because `value` returns an invalid variant
    // for an index out of range.
    return qdbus_cast<T>(message.arguments().value(index));
}

QString mediumText(const QVariantMap& drive) {
    const QString media = drive["Media"].toString();
    // The prefix also covers types such as `flash_sdhc`. Vendor "Generic", no model, bus "usb" and
    // that medium give "Generic usb Secure Digital"; `simplified` closes the gap that the empty
    // model leaves.
    const QStringList words{drive["Vendor"].toString(), drive["Model"].toString(), drive["ConnectionBus"].toString(),
                            media.startsWith("flash_sd") ? "Secure Digital" : media};
    return words.join(' ').simplified();
}

std::vector<UDisks::Listing> listingsOf(const QDBusObjectPath& device, const Objects& objects) {
    // Looking up a missing key in these constant maps gives an empty value, so objects that are no
    // block devices can be passed in and yield no listings.
    const QVariantMap block = objects[device][Name::block];
    const auto driveName = block["Drive"].value<QDBusObjectPath>();
    const QVariantMap drive = objects[driveName][Name::drive];
    // The service writes "/" for a device that has no drive.
    const bool hasDrive = !driveName.path().isEmpty() && driveName.path() != Name::noObject;
    // A pulled card can still have its mount points listed. Leaving it out here is what lets the
    // card count as gone.
    if (hasDrive && !drive["MediaAvailable"].toBool())
        return {};

    std::vector<UDisks::Listing> listings;
    // One file system can be mounted at several points, and each gets its own listing with the
    // same device and drive.
    for (const QByteArray& bytes : qdbus_cast<QByteArrayList>(objects[device][Name::filesystem]["MountPoints"])) {
        const Path point = bytes.constData(); // without the zero that ends it
        if (point.is_absolute())
            listings.push_back({.volume = {.point = standardized(point),
                                           .removable = drive["Removable"].toBool() || drive["MediaRemovable"].toBool(),
                                           .ejectable = drive["Ejectable"].toBool(),
                                           .medium = mediumText(drive)},
                                .device = device.path(),
                                .drive = hasDrive ? driveName.path() : QString(),
                                .uuid = block["IdUUID"].toString()});
    }
    return listings;
}

// None means success. A file system that is not mounted counts as unmounted, since that is the
// state the caller wanted. Otherwise a text always results: the message without its final full
// stop, or the error's name if the message is empty.
std::optional<QString> refusalIn(const QDBusError& error) {
    if (!error.isValid() || error.name() == Name::notMounted)
        return std::nullopt;
    const QString reason = error.message().simplified();
    if (reason.isEmpty())
        return error.name();
    return reason.endsWith('.') ? reason.chopped(1) : reason;
}

} // namespace

// Owns the copy of the service's objects, which is empty until the first answer and while the
// service is gone. D-Bus finds the slots by the names given in `SLOT`, so renaming one breaks its
// connection without a compile error.
class UDisks::Client : public QObject {
    Q_OBJECT

public:
    explicit Client(std::function<void()> changed) : changed_(std::move(changed)) {
        // The signals are connected before the objects are requested, so no change can slip in
        // between.
        bus_.connect(Name::service, Name::root, Name::objectManager, "InterfacesAdded", this,
                     SLOT(addInterfaces(QDBusMessage)));
        bus_.connect(Name::service, Name::root, Name::objectManager, "InterfacesRemoved", this,
                     SLOT(removeInterfaces(QDBusMessage)));
        // The empty path subscribes to every object of the service; `changeProperties` reads from
        // the signal which one it was.
        bus_.connect(Name::service, {}, Name::properties, "PropertiesChanged", this,
                     SLOT(changeProperties(QDBusMessage)));
        connect(&owner_, &QDBusServiceWatcher::serviceOwnerChanged, this, &Client::followOwner);
        requestObjects();
    }

    const std::optional<Objects>& objects() const { return objects_; }

    void call(const QString& object, const char* interface, const char* method, Volumes::EjectHandler done) {
        QDBusMessage message = QDBusMessage::createMethodCall(Name::service, object, interface, method);
        // Both methods used here take a single argument, a map of options, which stays empty.
        message.setArguments({QVariantMap()});
        // Lets the system ask the user for a password instead of refusing straight away.
        message.setInteractiveAuthorizationAllowed(true);
        // The watcher is a child of this client and goes with it, so `done` is not called after
        // the client's end.
        auto* answer = new QDBusPendingCallWatcher(bus_.asyncCall(message, patienceMilliseconds), this);
        const auto finish = [answer, done = std::move(done)] {
            answer->deleteLater();
            runGuarded([&] { done(refusalIn(answer->error())); });
        };
        // A watcher stays silent about a call that could not even be sent.
        if (answer->error().type() == QDBusError::Disconnected)
            QMetaObject::invokeMethod(this, finish, Qt::QueuedConnection);
        else
            connect(answer, &QDBusPendingCallWatcher::finished, this, finish);
    }

private Q_SLOTS:
    void replaceObjects(const QDBusMessage& answer) {
        objects_ = argument<Objects>(answer, 0);
        runGuarded(changed_);
    }

    void addInterfaces(const QDBusMessage& signal) {
        update([&](Objects& objects) {
            objects[argument<QDBusObjectPath>(signal, 0)].insert(argument<Interfaces>(signal, 1));
        });
    }

    void removeInterfaces(const QDBusMessage& signal) {
        update([&](Objects& objects) {
            const auto object = argument<QDBusObjectPath>(signal, 0);
            for (const QString& interface : argument<QStringList>(signal, 1))
                objects[object].remove(interface);
            // Also clears away the empty entry that `objects[object]` creates for an object not
            // known before.
            if (objects[object].isEmpty())
                objects.remove(object);
        });
    }

    void changeProperties(const QDBusMessage& signal) {
        update([&](Objects& objects) {
            const QDBusObjectPath object(signal.path());
            const auto interface = argument<QString>(signal, 0);
            // Uses `value` for the test because `[]` would add an empty object. The insertion
            // replaces the properties that changed, such as `MediaAvailable`, and keeps the
            // others.
            if (objects.value(object).contains(interface))
                objects[object][interface].insert(argument<QVariantMap>(signal, 1));
        });
    }

private:
    /// The answer comes in line with the signals, so it holds all that earlier ones told and nothing of later ones.
    /// Asking also has the bus start the service.
    void requestObjects() {
        bus_.callWithCallback(
            QDBusMessage::createMethodCall(Name::service, Name::root, Name::objectManager, "GetManagedObjects"), this,
            SLOT(replaceObjects(QDBusMessage)), nullptr, patienceMilliseconds);
    }

    void followOwner(const QString&, const QString&, const QString& newOwner) {
        // The old copy belongs to a service process that has gone. Until the new one answers,
        // `listings` gives none rather than outdated volumes.
        objects_.reset();
        if (!newOwner.isEmpty())
            requestObjects();
        runGuarded(changed_);
    }

    void update(const std::function<void(Objects&)>& change) {
        // Signals that come before the first answer can be dropped, because that answer already
        // contains what they tell.
        if (!objects_)
            return;
        change(*objects_);
        runGuarded(changed_);
    }

    std::function<void()> changed_;
    // Declared before `owner_`, which is built from it.
    QDBusConnection bus_ = systemBus();
    QDBusServiceWatcher owner_{Name::service, bus_};
    std::optional<Objects> objects_;
};

UDisks::UDisks(std::function<void()> changed) : client_(std::make_unique<Client>(std::move(changed))) {}

UDisks::~UDisks() = default;

std::optional<std::vector<UDisks::Listing>> UDisks::listings() const {
    const std::optional<Objects>& objects = client_->objects();
    if (!objects)
        return std::nullopt;
    std::vector<Listing> listings;
    // Tries every object, drives included; those without mount points add nothing.
    for (const QDBusObjectPath& device : objects->keys())
        std::ranges::move(listingsOf(device, *objects), std::back_inserter(listings));
    return listings;
}

void UDisks::unmount(const QString& device, Volumes::EjectHandler done) {
    client_->call(device, Name::filesystem, "Unmount", std::move(done));
}

void UDisks::eject(const QString& drive, Volumes::EjectHandler done) {
    client_->call(drive, Name::drive, "Eject", std::move(done));
}

} // namespace velmora

#include "udisks.moc"
