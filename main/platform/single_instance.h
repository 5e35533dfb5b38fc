#pragma once

#include "platform/file.h"

#include <functional>
#include <memory>

class QLocalServer;

namespace velmora {

/// Makes this process the user's one running Velmora for as long as it lives. The kernel holds the lock, so an
/// instance that was killed blocks nobody. Main thread only.
class SingleInstance {
public:
    /// Null if another instance runs; that one has then been asked to reopen. Throws if it does not answer, and
    /// where the user has no runtime folder to keep the lock in.
    static std::unique_ptr<SingleInstance> claim();

    ~SingleInstance();

    /// Called from the event loop for each later launch.
    std::function<void()> onReopen;

private:
    SingleInstance(FileLock lock, const Path& socket);

    /// Declared first: the socket must be gone before a successor can take the lock and make its own.
    FileLock lock_;
    std::unique_ptr<QLocalServer> server_;
};

} // namespace velmora
