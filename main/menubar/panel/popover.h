#pragma once

#include "menubar/panel/popover_root.h"

namespace velmora {

/// The panel on the screen: frameless, above other windows, and open until it is closed on purpose.
class Popover final : public PopoverRoot {
public:
    Popover(ImportModel& model, PopoverState& state, Prompts& prompts);

    /// Shows it with the keyboard focus, beside the tray icon or, if that is empty, at the top right of the screen.
    void openBeside(const QRect& icon);

protected:
    void fit(QSize size) override;

private:
    QRect icon_;
};

} // namespace velmora
