#include "platform/single_instance.h"

#include "platform/workers.h"

#include <QDeadlineTimer>
#include <QLocalServer>
#include <QLocalSocket>
#include <QStandardPaths>

#include <stdexcept>
#include <thread>

namespace velmora {
namespace {

using namespace std::chrono_literals;

/// Only its owner can enter it, which keeps other users from the socket.
Path runtimeFolder() {
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (folder.isEmpty())
        throw std::runtime_error("Velmora cannot start: XDG_RUNTIME_DIR does not name a private folder.");
    return standardized(toPath(folder));
}

/// The connection itself is the request; nothing is read from it.
bool askToReopen(const Path& socket) {
    QLocalSocket connection;
    connection.connectToServer(pathText(socket));
    return connection.waitForConnected(1000);
}

} // namespace

std::unique_ptr<SingleInstance> SingleInstance::claim() {
    const Path folder = runtimeFolder();
    const Path socket = folder / "velmora.socket";
    // A holder of the lock that does not listen is just starting or just ending; the next round tells which.
    for (const QDeadlineTimer patience(5s); !patience.hasExpired(); std::this_thread::sleep_for(20ms)) {
        if (auto lock = FileLock::tryAcquire(folder / "velmora.lock"))
            return std::unique_ptr<SingleInstance>(new SingleInstance(std::move(*lock), socket));
        if (askToReopen(socket))
            return nullptr;
    }
    throw std::runtime_error("Velmora is already running, but does not answer.");
}

SingleInstance::SingleInstance(FileLock lock, const Path& socket)
    : lock_(std::move(lock)), server_(std::make_unique<QLocalServer>()) {
    QObject::connect(server_.get(), &QLocalServer::newConnection, server_.get(), [this] {
        while (QLocalSocket* connection = server_->nextPendingConnection())
            connection->deleteLater();
        if (onReopen)
            runGuarded(onReopen);
    });
    QLocalServer::removeServer(pathText(socket));
    server_->setSocketOptions(QLocalServer::UserAccessOption);
    // Without the socket later launches cannot bring the window forward, but the lock still keeps them out.
    server_->listen(pathText(socket));
}

SingleInstance::~SingleInstance() = default;

} // namespace velmora
