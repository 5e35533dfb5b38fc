#include "menubar/card_notifier.h"
#include "support/private_bus.h"
#include "support/testing.h"

namespace velmora {
namespace {

using test::waitUntil;
using testing::ElementsAre;

constexpr auto service = "org.freedesktop.Notifications";

/// Numbers its notifications from 1 and notes what it is asked.
class Daemon {
public:
    explicit Daemon(const test::PrivateBus& bus)
        : service_(bus, service, [this](const QDBusMessage& call) { return receive(call); }) {}

    void signal(const QString& name, const QVariantList& arguments) {
        auto message = QDBusMessage::createSignal("/org/freedesktop/Notifications", service, name);
        message.setArguments(arguments);
        service_.send(message);
    }

    [[nodiscard]] bool gets(int count) const {
        // Waits for at least this many, so a surplus request already logged shows up in the
        // comparison that follows.
        return waitUntil([&] { return requests.size() >= count; });
    }

    QStringList requests;

private:
    bool receive(const QDBusMessage& call) {
        const QVariantList arguments = call.arguments();
        if (call.member() == "CloseNotification" && call.signature() == "u") {
            requests << "close " + arguments[0].toString();
            service_.send(call.createReply());
            return true;
        }
        // The signature is checked before the arguments are read by position: 1 is the number to
        // replace, 3 the summary.
        if (call.member() != "Notify" || call.signature() != "susssasa{sv}i")
            return false;
        const uint replaced = arguments[1].toUInt();
        requests << arguments[3].toString() + (replaced ? " replacing " + QString::number(replaced) : "");
        // A replacement keeps its number; a new notification gets the next one.
        service_.send(call.createReply(replaced ? replaced : ++lastNumber_));
        return true;
    }

    uint lastNumber_ = 0;
    // Declared last, so that the log and the counter exist before the first call can arrive and
    // outlive the service that writes to them.
    test::BusService service_;
};

// One test, because a process has one session bus for life.
TEST(CardNotifier, KeepsOneNotificationForEachCardThroughTheDaemonsComingsAndGoings) {
    const test::PrivateBus bus(test::PrivateBus::Kind::session);
    std::optional<Daemon> daemon(std::in_place, bus);
    CardNotifier notifier;
    std::vector<Path> clicked;
    notifier.onClick = [&](const Path& card) { clicked.push_back(card); };

    // None of these waits for the number that the one before it gets.
    notifier.cardConnected("/cards/A");
    notifier.cardConnected("/cards/B");
    notifier.cardConnected("/cards/A");
    // This card has no notification, so it must cause no request: four are expected from five
    // events.
    notifier.cardRemoved("/cards/never announced");
    notifier.cardRemoved("/cards/B");
    ASSERT_TRUE(daemon->gets(4));
    EXPECT_THAT(daemon->requests,
                ElementsAre("Card connected: A", "Card connected: B", "Card connected: A replacing 1", "close 2"));

    // Number 2 has been closed and 77 was never given out. Sending the valid click last means that
    // the other two have been delivered once it is seen.
    daemon->signal("ActionInvoked", {2U, "default"});
    daemon->signal("ActionInvoked", {77U, "default"});
    daemon->signal("ActionInvoked", {1U, "default"});
    ASSERT_TRUE(waitUntil([&] { return !clicked.empty(); }));
    EXPECT_THAT(clicked, ElementsAre("/cards/A"));

    // To its successor, number 1 is somebody else's.
    daemon.emplace(bus);
    notifier.cardConnected("/cards/C");
    notifier.cardRemoved("/cards/A");
    // D acts as a marker: a wrong "close 1" for card A would have been logged ahead of it.
    notifier.cardConnected("/cards/D");
    ASSERT_TRUE(daemon->gets(2));
    EXPECT_THAT(daemon->requests, ElementsAre("Card connected: C", "Card connected: D"));
}

} // namespace
} // namespace velmora
