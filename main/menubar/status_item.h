#pragma once

#include "menubar/panel/card_status.h"

#include <QMenu>
#include <QSystemTrayIcon>

#include <functional>

namespace velmora {

/// The application's icon in the tray. Without a tray it shows nothing until one appears.
class StatusItem {
public:
    /// A left click calls `onClick`; a right click opens `menu()`.
    explicit StatusItem(std::function<void()> onClick);

    QMenu& menu() { return menu_; }

    StatusDot dot() const { return dot_; }
    void setDot(StatusDot dot);

    /// On the screen; empty where there is no tray or it does not tell.
    QRect geometry() const { return icon_.geometry(); }

private:
    QMenu menu_;
    QSystemTrayIcon icon_;
    StatusDot dot_ = StatusDot::none;
};

} // namespace velmora
