#pragma once

#include "platform/descriptor.h"
#include "support/private_bus.h"

#include <QStringList>

#include <vector>

namespace velmora::test {

/// A stand-in logind on a private system bus that grants every inhibitor. It answers from the event loop, as
/// `BusService` does.
class FakeLogind {
public:
    explicit FakeLogind(const PrivateBus& systemBus);

    /// "what|who|why|mode" of each lock that its client still holds.
    QStringList locks() const;

    /// How many were ever granted.
    size_t granted() const { return locks_.size(); }

private:
    /// As with the real one, a lock is a pipe, and lasts until the client's end is closed.
    struct Lock {
        QString text;
        Descriptor ourEnd;
    };

    bool receive(const QDBusMessage& call);

    std::vector<Lock> locks_;
    BusService service_;
};

} // namespace velmora::test
