#pragma once

#include <QColor>

#include <functional>
#include <memory>
#include <optional>

namespace velmora {

/// What the user has chosen in the desktop's settings. None where the desktop does not say.
struct DesktopAppearance {
    std::optional<bool> dark;
    std::optional<QColor> accent;
};

/// Follows the desktop's settings portal, which this Qt knows nothing of. Main thread only, and no call waits for the
/// desktop. Without a portal the observer is never called.
class AppearanceWatcher {
public:
    using Observer = std::function<void(const DesktopAppearance&)>;

    /// `observer` is called from the event loop, with the first answer and at every change.
    explicit AppearanceWatcher(Observer observer);
    ~AppearanceWatcher();

private:
    class Client;
    std::unique_ptr<Client> client_;
};

} // namespace velmora
