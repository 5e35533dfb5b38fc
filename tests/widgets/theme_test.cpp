/*
 * Plays the desktop's settings portal on a private session bus and checks the pixels of an open
 * window as the settings change. The bus and the service must exist before the theme is installed,
 * so that its first question finds an answer. Later changes go out as signals and arrive through
 * the event loop, hence the waiting.
 */
#include "support/gui/screen.h"
#include "support/private_bus.h"
#include "widgets/kit.h"
#include "widgets/theme.h"

#include <QDBusArgument>
#include <QDBusMetaType>

namespace velmora::test {
namespace {

using SettingGroups = QMap<QString, QVariantMap>;

QVariant accentSetting(double red, double green, double blue) {
    QDBusArgument fields;
    fields.beginStructure();
    fields << red << green << blue;
    fields.endStructure();
    return QVariant::fromValue(fields);
}

TEST(Theme, AnOpenWindowFollowsTheDesktopsSchemeAndAccent) {
    // Without the registration Qt could not write the nested map into the reply.
    qDBusRegisterMetaType<SettingGroups>();
    const PrivateBus bus(PrivateBus::Kind::session);
    BusService portal(bus, "org.freedesktop.portal.Desktop", [&](const QDBusMessage& call) {
        // An unsigned 1 asks for a dark scheme, so the window must start out dark.
        const SettingGroups groups{{"org.freedesktop.appearance", {{"color-scheme", 1U}}}};
        portal.send(call.createReply(QVariant::fromValue(groups)));
        return true;
    });
    const auto change = [&](const QString& key, const QVariant& value) {
        portal.send(QDBusMessage::createSignal("/org/freedesktop/portal/desktop", "org.freedesktop.portal.Settings",
                                               "SettingChanged")
                    << "org.freedesktop.appearance" << key << QVariant::fromValue(QDBusVariant(value)));
    };

    installTheme();
    View view;
    view.background(UIStyle::surface);
    // The margin of 10 leaves (2, 2) to the bare background, while (20, 14) lies inside the
    // button, near its left edge and clear of the centred label.
    view.setContent(box(button("Go", {}).prominent().fixedWidth(100), 10));
    const Screen screen(view);
    const auto colorAt = [&](int x, int y) { return view.grab().toImage().pixelColor(x, y); };

    EXPECT_TRUE(waitUntil([&] { return colorAt(2, 2).lightness() < 60; }));
    change("color-scheme", 0U);
    EXPECT_TRUE(waitUntil([&] { return colorAt(2, 2).lightness() > 200; }));
    change("accent-color", accentSetting(1, 0, 0));
    EXPECT_TRUE(waitUntil([&] { return colorAt(20, 14) == QColor(Qt::red); }));
}

} // namespace
} // namespace velmora::test
