#pragma once

#include "menubar/panel/popover.h"
#include "menubar/status_item.h"
#include "platform/main_queue.h"

#include <vector>

namespace velmora {

/// Owns the tray icon and its panel, keeps the icon's dot true to the model, and has the card checked whenever a scan
/// or a batch ends. Main thread only.
class PopoverController {
public:
    /// What it is given must outlive it. `openWindow` brings the main window forward.
    PopoverController(ImportModel& model, const Volumes& volumes, Prompts& prompts, std::function<void()> openWindow);

    void show();
    /// A left click on the icon: opens the panel, or closes it.
    void clicked();

    PopoverState& state() { return state_; }
    Popover& popover() { return popover_; }
    StatusItem& statusItem() { return statusItem_; }

private:
    void updateIconSoon();
    void updateIcon();
    void renewCardCheck();
    void checkCardAfter(const Published<bool>& work);

    ImportModel& model_;
    PopoverState state_;
    Popover popover_;
    StatusItem statusItem_{[this] { clicked(); }};
    bool iconPending_ = false;
    std::vector<Subscription> subscriptions_;
    MainQueue mainQueue_;
};

} // namespace velmora
