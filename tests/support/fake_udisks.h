#pragma once

#include "support/private_bus.h"

#include <QDBusObjectPath>
#include <QStringList>
#include <QVariantMap>

#include <map>
#include <optional>
#include <vector>

namespace velmora::test {

/// The properties of a drive. The defaults are those of an SD card in a USB reader.
struct FakeDrive {
    bool removable = true;
    bool mediaRemovable = true;
    bool ejectable = true;
    QString vendor = "Generic";
    QString model = "Reader";
    QString connectionBus = "usb";
    QString media = "flash_sdxc";
};

/// A stand-in UDisks2 service on a private system bus. It mounts nothing: any folder can be announced as the mount
/// point of a card, and stays as it is when the card goes. It answers from the event loop, as `BusService` does.
class FakeUDisks {
public:
    explicit FakeUDisks(const PrivateBus& systemBus);

    /// Announces a new drive, its file system, and then that it is mounted at `point`.
    void insert(const Path& point, const FakeDrive& drive = {});

    /// Announces a further file system on the drive of `sibling`.
    void addPartition(const Path& point, const Path& sibling);

    /// Another program unmounts the card, or mounts it again.
    void unmount(const Path& point);
    void mount(const Path& point);

    /// The card is taken from its reader, or the reader unplugged, with no word of an unmount.
    void pullCard(const Path& point);
    void unplug(const Path& point);

    /// Whether a client has fetched the objects. A card inserted before that was, for that client, already there.
    bool wasListed() const { return wasListed_; }

    /// Sends the answer to the oldest request that `holdsAnswers` kept waiting.
    void answerNext();

    /// What clients asked for, in order: "Unmount <name of the mount point>", "Eject", "PowerOff".
    QStringList requests;

    /// The reason with which a request of that text is refused.
    std::map<QString, QString> refusals;

    /// While set, requests wait for `answerNext`.
    bool holdsAnswers = false;

    /// Runs before an unmount is confirmed, for a test whose card is a real mount.
    std::function<void(const Path& point)> onUnmount;

private:
    using Interfaces = QMap<QString, QVariantMap>;

    struct Card {
        QString device;
        QString drive;
    };

    bool receive(const QDBusMessage& call);
    QString requestText(const QDBusMessage& call) const;
    void answer(const QDBusMessage& call);
    Path pointOf(const QString& device) const;

    void addFilesystem(const Path& point, const QString& drive);
    void add(const QString& object, const Interfaces& interfaces);
    void remove(const QString& object);
    void change(const QString& object, const QString& interface, const QVariantMap& properties);

    QMap<QDBusObjectPath, Interfaces> objects_;
    std::map<Path, Card> cards_;
    std::vector<QDBusMessage> held_;
    int serial_ = 0;
    bool wasListed_ = false;
    BusService service_;
};

} // namespace velmora::test
