/*
 * Answers Inhibit calls with the write end of a new pipe and keeps the read end, from which it can
 * tell whether the client still holds the lock.
 */
#include "support/fake_logind.h"

#include <QDBusUnixFileDescriptor>

#include <fcntl.h>
#include <poll.h>

namespace velmora::test {

FakeLogind::FakeLogind(const PrivateBus& systemBus)
    : service_(systemBus, "org.freedesktop.login1", [this](const QDBusMessage& call) { return receive(call); }) {}

QStringList FakeLogind::locks() const {
    QStringList held;
    // Nothing is ever written, so poll returns 0 while a write end is open and 1 for the hang-up
    // after the last one closes.
    for (const Lock& lock : locks_)
        if (pollfd closed{.fd = lock.ourEnd.get(), .events = POLLIN}; ::poll(&closed, 1, 0) == 0)
            held << lock.text;
    return held;
}

bool FakeLogind::receive(const QDBusMessage& call) {
    int ends[2];
    // The pipe comes last in the condition, so other calls create none.
    if (call.path() != "/org/freedesktop/login1" || call.interface() != "org.freedesktop.login1.Manager" ||
        call.member() != "Inhibit" || call.signature() != "ssss" || ::pipe2(ends, O_CLOEXEC) != 0)
        return false;
    // The reply carries a duplicate, and this descriptor closes on return, so that only the
    // client's copy keeps the lock alive.
    const Descriptor clientsEnd(ends[1]);
    locks_.push_back({QVariant(call.arguments()).toStringList().join('|'), Descriptor(ends[0])});
    service_.send(call.createReply(QVariant::fromValue(QDBusUnixFileDescriptor(clientsEnd.get()))));
    return true;
}

} // namespace velmora::test
