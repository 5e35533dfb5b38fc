/*
 * Runs a dbus-daemon at the address that the sandbox put into the environment, and lets tests
 * connect to it and offer services on it. Connections here are opened under fresh names, apart
 * from Qt's shared ones. A service is one virtual object at the root, which takes the calls for
 * the paths below it.
 */
#include "support/private_bus.h"

#include "platform/uuid.h"
#include "support/waiting.h"

#include <QDBusConnectionInterface>

namespace velmora::test {
namespace {

QString sandboxAddress(PrivateBus::Kind kind) {
    return qEnvironmentVariable(kind == PrivateBus::Kind::session ? "DBUS_SESSION_BUS_ADDRESS"
                                                                  : "DBUS_SYSTEM_BUS_ADDRESS");
}

/// Both kinds get a session bus's rules: a real system bus admits only the names in its policy files.
Path writeConfiguration(const Path& folder, const QString& address) {
    // The relative servicedir resolves to this folder beside bus.conf. It starts empty, so the
    // daemon has nothing to start.
    createFolders(folder / "services");
    return writeFile(folder / "bus.conf", R"(<busconfig>
  <type>session</type>
  <listen>)" + address.toStdString() + R"(</listen>
  <servicedir>services</servicedir>
  <policy context="default">
    <allow own="*"/>
    <allow send_destination="*"/>
    <allow receive_sender="*"/>
  </policy>
  <limit name="service_start_timeout">120000</limit>
</busconfig>)");
}

} // namespace

// The members are initialised in the order folder, address, daemon, so the configuration is
// written before the daemon reads it.
PrivateBus::PrivateBus(Kind kind)
    : address_(sandboxAddress(kind)),
      daemon_("/usr/bin/dbus-daemon",
              {"--nofork", "--nosyslog", "--config-file", writeConfiguration(folder_.path(), address_)}, {}) {
    // Each attempt opens a new connection, as one that failed does not recover by itself.
    if (!waitUntil([this] { return BusConnection(address_)->isConnected(); }))
        throw std::runtime_error("The bus daemon did not start.");
}

PrivateBus::~PrivateBus() {
    daemon_.stop(Seconds(5));
}

void PrivateBus::allowStarting(const std::string& service) const {
    const std::string file = service + ".service";
    // Copies the installed description into the one folder that the daemon searches.
    writeFile(folder_ / "services" / file, readFile(Path("/usr/share/dbus-1/services") / file));
}

std::optional<int> PrivateBus::processOf(const QString& name) const {
    const QDBusReply<uint> process = BusConnection(address_)->interface()->servicePid(name);
    // The reply is invalid when nobody owns the name.
    return process.isValid() ? std::optional<int>(process.value()) : std::nullopt;
}

// Qt looks connections up by name, so a new UUID ensures that none is reused.
BusConnection::BusConnection(const QString& address)
    : name_(uuidText(newUuid())), connection_(QDBusConnection::connectToBus(address, name_)) {}

BusConnection::~BusConnection() {
    QDBusConnection::disconnectFromBus(name_);
}

BusService::BusService(const PrivateBus& bus, const QString& name, Handler handler)
    : name_(name), handler_(std::move(handler)), connection_(bus.address()) {
    // The object is registered before the name, so a caller that sees the name finds something to
    // answer it.
    if (!connection_->registerVirtualObject("/", this, QDBusConnection::SubPath) || !connection_->registerService(name))
        throw std::runtime_error("Could not offer " + name.toStdString() + ".");
}

BusService::~BusService() {
    connection_->unregisterService(name_);
    connection_->unregisterObject("/", QDBusConnection::UnregisterTree);
}

} // namespace velmora::test
