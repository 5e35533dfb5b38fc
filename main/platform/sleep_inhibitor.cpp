#include "platform/sleep_inhibitor.h"

#include "platform/system_bus.h"

#include <QDBusMessage>
#include <QDBusPendingCall>

namespace velmora {

/// The lock is a descriptor in logind's answer and lasts until that is closed. The call owns the answer, so dropping
/// it ends the lock, also one that is granted only afterwards.
struct SleepInhibitor::Request {
    QDBusPendingCall call;
};

SleepInhibitor::SleepInhibitor(const QString& reason) {
    QDBusMessage inhibit = QDBusMessage::createMethodCall("org.freedesktop.login1", "/org/freedesktop/login1",
                                                          "org.freedesktop.login1.Manager", "Inhibit");
    inhibit.setArguments({"sleep", "Velmora", reason, "block"});
    request_ = std::make_unique<Request>(Request{systemBus().asyncCall(inhibit)});
}

SleepInhibitor::~SleepInhibitor() = default;

} // namespace velmora
