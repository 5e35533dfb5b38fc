/*
 * Shows, replaces and withdraws desktop notifications through asynchronous calls on the session
 * bus. Posts and withdrawals enter one queue, which is drained in order until a `Notify` call goes
 * out; the answer to that call stores the daemon's number under the caller's identifier and starts
 * the queue again. Signals coming back from the daemon carry just that number, so they are matched
 * against the stored entries to run a click handler or to forget a closed notification. The queue,
 * the entries and the waiting flag have no lock and rely on staying on one thread.
 */
#include "platform/notifications.h"

#include "platform/workers.h"

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingReply>
#include <QDBusServiceWatcher>
#include <QGuiApplication>

#include <deque>
#include <map>
#include <optional>

namespace velmora {
namespace {

constexpr auto service = "org.freedesktop.Notifications";
constexpr auto objectPath = "/org/freedesktop/Notifications";
constexpr auto clickAction = "default";
constexpr int desktopsOwnTimeout = -1;

// The service name serves as the interface name too. The call returns at once; a caller that drops
// the result, as a withdrawal does, never learns whether it succeeded.
QDBusPendingCall callDaemon(const QString& method, const QVariantList& arguments) {
    auto message = QDBusMessage::createMethodCall(service, objectPath, service, method);
    message.setArguments(arguments);
    return QDBusConnection::sessionBus().asyncCall(message);
}

/// The picture travels with the message, so it shows whether or not the program is installed.
QVariant imageData(const QImage& icon) {
    // The fixed format makes the three constants below true whatever the icon came in: four
    // channels of eight bits, in R, G, B, A byte order on any processor.
    const QImage image = icon.convertToFormat(QImage::Format_RGBA8888);
    const bool hasAlpha = true;
    const int bitsPerSample = 8;
    const int channels = 4;
    QDBusArgument data;
    data.beginStructure();
    // The daemon reads these fields by position, so their order and types must stay. The row
    // length is in bytes: a picture 48 pixels wide gives 48 * 4 = 192.
    data << image.width() << image.height() << static_cast<int>(image.bytesPerLine()) << hasAlpha << bitsPerSample
         << channels << QByteArray(reinterpret_cast<const char*>(image.constBits()), image.sizeInBytes());
    data.endStructure();
    return QVariant::fromValue(data);
}

// A `replaced` of 0 asks for a new notification; another number asks the daemon to reuse that one.
QVariantList notifyArguments(const Notification& notification, uint replaced) {
    QVariantMap hints{{"desktop-entry", QGuiApplication::desktopFileName()}, {"sound-name", "message-new-instant"}};
    if (!notification.icon.isNull())
        hints.insert("image-data", imageData(notification.icon));
    // The order is that of the `Notify` arguments. Actions come as pairs of key and label, so the
    // list must keep an even length.
    return {QCoreApplication::applicationName(),
            replaced,
            QGuiApplication::desktopFileName(),
            notification.title,
            notification.body,
            QStringList{clickAction, notification.clickLabel},
            hints,
            desktopsOwnTimeout};
}

} // namespace

/// The daemon knows a notification by a number that it gives in its answer. Requests therefore go out one at a time:
/// a replacement or a withdrawal must know the number of what was posted just before it.
class NotificationCenter::Client : public QObject {
    Q_OBJECT

public:
    Client() : daemon_(service, QDBusConnection::sessionBus(), QDBusServiceWatcher::WatchForOwnerChange) {
        auto bus = QDBusConnection::sessionBus();
        // The slots are found by their text, so a changed name or parameter list would still
        // compile but no longer connect.
        bus.connect(service, objectPath, service, "ActionInvoked", this, SLOT(actionInvoked(uint, QString)));
        bus.connect(service, objectPath, service, "NotificationClosed", this, SLOT(closed(uint)));
        // The next daemon counts from the start, so the old numbers would name other programs' notifications.
        connect(&daemon_, &QDBusServiceWatcher::serviceOwnerChanged, this,
                [this](const QString&, const QString& oldOwner) {
                    // An empty old owner means that the name was free until now, so a daemon that
                    // has just started invalidates nothing.
                    if (!oldOwner.isEmpty())
                        shown_.clear();
                });
    }

    /// Without a notification it is a withdrawal.
    void request(std::string identifier, std::optional<Notification> notification) {
        requests_.push_back({std::move(identifier), std::move(notification)});
        sendRequests();
    }

private Q_SLOTS:
    void actionInvoked(uint number, const QString& action) {
        // The entries are keyed by identifier, hence the search by number. A number that is not
        // among them is ignored.
        const auto found = std::ranges::find(shown_, number, [](const auto& entry) { return entry.second.number; });
        if (action != clickAction || found == shown_.end())
            return;
        // A copy, because the handler may withdraw the notification that owns it.
        if (const auto onClick = found->second.onClick)
            runGuarded(onClick);
    }

    void closed(uint number) {
        std::erase_if(shown_, [number](const auto& entry) { return entry.second.number == number; });
    }

private:
    struct Request {
        std::string identifier;
        std::optional<Notification> notification;
    };

    struct Shown {
        uint number = 0;
        std::function<void()> onClick;
    };

    // Withdrawals need no answer, so several can leave in one pass, while a sent `Notify` ends the
    // loop. Say "a" is posted twice and then withdrawn: the first post goes out with 0 and is
    // answered with 7, the second goes out with 7, and its answer names the number to close.
    void sendRequests() {
        while (!awaitingNumber_ && !requests_.empty()) {
            const Request next = std::move(requests_.front());
            requests_.pop_front();
            // The entry leaves the map either way: a withdrawal is done with it, and a post stores
            // a new one once it is answered. Withdrawing an unknown identifier sends nothing.
            const auto earlier = shown_.extract(next.identifier);
            if (next.notification)
                notify(next.identifier, *next.notification, earlier ? earlier.mapped().number : 0);
            else if (earlier)
                callDaemon("CloseNotification", {earlier.mapped().number});
        }
    }

    void notify(const std::string& identifier, const Notification& notification, uint replaced) {
        if (!QDBusConnection::sessionBus().isConnected())
            return;
        // Set only once a call is sure to follow. Without a bus the request is dropped and the
        // loop goes on, rather than waiting for an answer that cannot come.
        awaitingNumber_ = true;
        auto* call = new QDBusPendingCallWatcher(callDaemon("Notify", notifyArguments(notification, replaced)), this);
        connect(call, &QDBusPendingCallWatcher::finished, this,
                [this, call, identifier, onClick = notification.onClick] {
                    // An error stores nothing, but the steps below still run, or one failed post
                    // would hold up the whole queue.
                    if (const QDBusPendingReply<uint> reply = *call; reply.isValid())
                        shown_[identifier] = {reply.value(), onClick};
                    // Deleted later because this runs inside the watcher's own signal.
                    call->deleteLater();
                    awaitingNumber_ = false;
                    sendRequests();
                });
    }

    QDBusServiceWatcher daemon_;
    std::deque<Request> requests_;
    std::map<std::string, Shown> shown_;
    bool awaitingNumber_ = false;
};

NotificationCenter::NotificationCenter() : client_(std::make_unique<Client>()) {}

// Defined here because destroying the `unique_ptr` needs the complete `Client`.
NotificationCenter::~NotificationCenter() = default;

void NotificationCenter::post(const std::string& identifier, Notification notification) {
    client_->request(identifier, std::move(notification));
}

void NotificationCenter::withdraw(const std::string& identifier) {
    client_->request(identifier, std::nullopt);
}

} // namespace velmora

#include "notifications.moc"
