#include "menubar/popover_controller.h"

#include "platform/volumes.h"

namespace velmora {

PopoverController::PopoverController(
    ImportModel& model, const Volumes& volumes, Prompts& prompts, std::function<void()> openWindow)
    : model_(model), popover_(model, state_, prompts) {
    state_.close = [this] { popover_.hide(); };
    state_.openWindow = [this, openWindow = std::move(openWindow)] {
        popover_.hide();
        openWindow();
    };
    subscriptions_.push_back(model.onWillChange([this] { updateIconSoon(); }));
    checkCardAfter(model.scanning);
    checkCardAfter(model.queueRunning);
    // Whether the source is still there is a question for the disk, so no value of the model need change with it.
    subscriptions_.push_back(volumes.onUnmount([this](const Path&) { model_.announceChange(); }));
}

void PopoverController::show() {
    if (!popover_.isVisible())
        renewCardCheck();
    popover_.openBeside(statusItem_.geometry());
}

void PopoverController::clicked() {
    if (popover_.isVisible())
        popover_.hide();
    else
        show();
}

/// A change is announced before it is made.
void PopoverController::updateIconSoon() {
    if (!std::exchange(iconPending_, true))
        mainQueue_.post([this] { updateIcon(); });
}

void PopoverController::updateIcon() {
    iconPending_ = false;
    statusItem_.setDot(CardStatus::of(model_).dot());
}

/// The last answer may be hours old: since then a copy may have been deleted, or its drive plugged in. An all-clear is
/// therefore not shown again until it has been earned again.
void PopoverController::renewCardCheck() {
    const std::optional<CardCheck>& check = *model_.cardCheck;
    if (check && check->missing == 0)
        model_.cardCheck = std::nullopt;
    else if (!check || model_.busy())
        return;
    model_.refreshCardCheck();
}

void PopoverController::checkCardAfter(const Published<bool>& work) {
    // `work` still holds its old value while the new one is announced.
    subscriptions_.push_back(work.subscribe([this, &work](bool running) {
        if (*work && !running)
            mainQueue_.post([this] { model_.refreshCardCheck(); });
    }));
}

} // namespace velmora
