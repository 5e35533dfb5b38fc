#include "platform/mount_monitor.h"

#include "platform/workers.h"

#include <QSocketNotifier>

#include <libmount.h>

namespace velmora {

/// The table's own descriptor reports a change to one `poll` only, which a nested event loop can swallow. That of
/// libmount stays readable until it is drained.
struct MountMonitor::State {
    const std::unique_ptr<libmnt_monitor, void (*)(libmnt_monitor*)> monitor{mnt_new_monitor(), mnt_unref_monitor};
    QSocketNotifier notifier{QSocketNotifier::Read};
};

MountMonitor::MountMonitor(std::function<void()> changed) : state_(std::make_unique<State>()) {
    libmnt_monitor* monitor = state_->monitor.get();
    const int events = mnt_monitor_enable_kernel(monitor, true) == 0 ? mnt_monitor_get_fd(monitor) : -1;
    if (events < 0)
        return;
    QObject::connect(&state_->notifier, &QSocketNotifier::activated, [monitor, changed = std::move(changed)] {
        mnt_monitor_event_cleanup(monitor);
        runGuarded(changed);
    });
    state_->notifier.setSocket(events);
    state_->notifier.setEnabled(true);
}

MountMonitor::~MountMonitor() = default;

} // namespace velmora
