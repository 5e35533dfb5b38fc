#pragma once

#include <functional>
#include <memory>

namespace velmora {

/// Calls `changed` from the event loop after the kernel has changed the mount table. Several changes may come as one.
class MountMonitor {
public:
    explicit MountMonitor(std::function<void()> changed);
    ~MountMonitor();

private:
    struct State;
    std::unique_ptr<State> state_;
};

} // namespace velmora
