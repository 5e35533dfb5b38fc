#pragma once

#include <QDBusConnection>

// Only sources of this folder include it.

namespace velmora {

/// The connection to the system bus. Unlike Qt's shared one, it is made again if the bus was not there the last time.
/// Without a bus, every call on it fails with a reason.
inline QDBusConnection systemBus() {
    const QString name = "velmora-system";
    if (!QDBusConnection(name).isConnected())
        QDBusConnection::disconnectFromBus(name);
    return QDBusConnection::connectToBus(QDBusConnection::SystemBus, name);
}

} // namespace velmora
