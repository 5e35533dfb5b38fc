#pragma once

#include "model/services.h"
#include "platform/notifications.h"

#include <functional>

namespace velmora {

/// One desktop notification for each connected card. Main thread only.
class CardNotifier final : public CardNotifications {
public:
    /// Gets the card whose notification was clicked.
    std::function<void(const Path& card)> onClick;

    void cardConnected(const Path& volume) override;
    void cardRemoved(const Path& volume) override;

private:
    NotificationCenter center_;
};

} // namespace velmora
