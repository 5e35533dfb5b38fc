/*
 * Follows the desktop's colour scheme and accent through the settings portal on the session bus.
 * The client subscribes to changes and asks for the current values; both answers run through take,
 * which updates the stored appearance and passes the whole of it to the observer.
 */
#include "platform/desktop_appearance.h"

#include "platform/uuid.h"
#include "platform/workers.h"

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>

#include <algorithm>
#include <array>

namespace velmora {
namespace {

constexpr auto service = "org.freedesktop.portal.Desktop";
constexpr auto objectPath = "/org/freedesktop/portal/desktop";
constexpr auto settingsInterface = "org.freedesktop.portal.Settings";
constexpr auto appearanceGroup = "org.freedesktop.appearance";

/// 0 stands for no preference, 1 for dark and 2 for light.
std::optional<bool> darkFrom(const QVariant& value) {
    // A value that is no number converts to 0 and so counts as no preference.
    const uint scheme = value.toUInt();
    return scheme == 1 || scheme == 2 ? std::optional(scheme == 1) : std::nullopt;
}

/// Components outside 0 to 1 stand for no preference.
std::optional<QColor> accentFrom(const QVariant& value) {
    const auto fields = value.value<QDBusArgument>();
    // Checked before unpacking, because the reads below fit only a structure of three doubles.
    if (fields.currentSignature() != u"(ddd)")
        return std::nullopt;
    std::array<double, 3> rgb{};
    fields.beginStructure();
    fields >> rgb[0] >> rgb[1] >> rgb[2];
    fields.endStructure();
    if (!std::ranges::all_of(rgb, [](double part) { return part >= 0 && part <= 1; }))
        return std::nullopt;
    return QColor(qRound(rgb[0] * 255), qRound(rgb[1] * 255), qRound(rgb[2] * 255));
}

} // namespace

class AppearanceWatcher::Client : public QObject {
    Q_OBJECT

public:
    explicit Client(Observer observer) : observer_(std::move(observer)) {
        // Without this the slot is not found, unless something else has used the type before.
        qRegisterMetaType<QDBusVariant>();
        // Subscribed before the first request, so that no change can slip in between the two.
        bus_.connect(service, objectPath, settingsInterface, "SettingChanged", this,
                     SLOT(changed(QString, QString, QDBusVariant)));
        auto request = QDBusMessage::createMethodCall(service, objectPath, settingsInterface, "ReadAll");
        request << QStringList{appearanceGroup};
        // Owned by the client, so a reply that arrives after its destruction calls nothing.
        auto* call = new QDBusPendingCallWatcher(bus_.asyncCall(request), this);
        connect(call, &QDBusPendingCallWatcher::finished, this, [this, call] { answered(call->reply()); });
    }

    // Qt keeps a named connection in its own registry until it is disconnected by name.
    ~Client() override { QDBusConnection::disconnectFromBus(name_); }

private Q_SLOTS:
    void changed(const QString& group, const QString& key, const QDBusVariant& value) {
        // The signal covers the settings of every group, so others are dropped here.
        if (group == appearanceGroup)
            take({{key, value.variant()}});
    }

private:
    void answered(const QDBusMessage& reply) {
        // Error replies have another signature and leave the observer uncalled. A reply without
        // the group yields an empty map, and the observer still hears of an appearance without
        // preferences.
        if (reply.signature() == u"a{sa{sv}}")
            take(qdbus_cast<QMap<QString, QVariantMap>>(reply.arguments().first()).value(appearanceGroup));
    }

    void take(const QVariantMap& settings) {
        // Just the keys present are replaced, so a change of the accent alone keeps the known
        // scheme.
        if (settings.contains("color-scheme"))
            appearance_.dark = darkFrom(settings["color-scheme"]);
        if (settings.contains("accent-color"))
            appearance_.accent = accentFrom(settings["accent-color"]);
        runGuarded([this] { observer_(appearance_); });
    }

    const Observer observer_;
    DesktopAppearance appearance_;
    /// A connection of its own: this runs first of all, and Qt never tries its shared one a second time.
    const QString name_ = uuidText(newUuid());
    // Declared after `name_`, because members are initialized in order and this one needs the
    // finished name.
    QDBusConnection bus_ = QDBusConnection::connectToBus(QDBusConnection::SessionBus, name_);
};

AppearanceWatcher::AppearanceWatcher(Observer observer) : client_(std::make_unique<Client>(std::move(observer))) {}

AppearanceWatcher::~AppearanceWatcher() = default;

} // namespace velmora

#include "desktop_appearance.moc"
