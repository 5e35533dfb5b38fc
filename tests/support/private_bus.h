#pragma once

#include "platform/child_process.h"
#include "support/sandbox.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVirtualObject>

#include <functional>
#include <optional>

namespace velmora::test {

/// A real bus daemon at the sandbox's address for the session or the system bus, so this process and its children find
/// it by themselves. It starts no service unless told to, and takes those it started with it.
///
/// Qt tries its shared `sessionBus()` only once in a process: make the bus before anything asks for that.
class PrivateBus {
public:
    enum class Kind { session, system };

    /// Returns once the daemon answers.
    explicit PrivateBus(Kind kind);
    ~PrivateBus();

    const QString& address() const { return address_; }

    /// Lets the bus start this installed session service on demand.
    void allowStarting(const std::string& service) const;

    /// The process that has this name now.
    std::optional<int> processOf(const QString& name) const;

private:
    const TempFolder folder_;
    const QString address_;
    ChildProcess daemon_;
};

/// A connection of its own to a private bus, closed at the end of the scope.
class BusConnection {
public:
    explicit BusConnection(const QString& address);
    BusConnection(const BusConnection&) = delete;
    BusConnection& operator=(const BusConnection&) = delete;
    ~BusConnection();

    QDBusConnection* operator->() { return &connection_; }

private:
    const QString name_;
    QDBusConnection connection_;
};

/// Owns a name on a bus and hands every call that it receives to a function. That happens in this thread's event loop,
/// so the test must be waiting in `waitUntil` for callers to get their answers.
class BusService : private QDBusVirtualObject {
public:
    /// Returns false for a method that it does not know.
    using Handler = std::function<bool(const QDBusMessage& call)>;

    BusService(const PrivateBus& bus, const QString& name, Handler handler);
    ~BusService() override;

    /// Sends an answer or a signal.
    void send(const QDBusMessage& message) { connection_->send(message); }

private:
    QString introspect(const QString&) const override { return {}; }
    bool handleMessage(const QDBusMessage& call, const QDBusConnection&) override { return handler_(call); }

    const QString name_;
    const Handler handler_;
    BusConnection connection_;
};

} // namespace velmora::test
