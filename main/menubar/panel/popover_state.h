#pragma once

#include "platform/observable.h"

#include <functional>

namespace velmora {

/// What the panel's views share. Main thread only.
class PopoverState : public Observable {
public:
    /// Asks for the new-shoot form, which shows only while the selected shoot can still be filed.
    Published<bool> showForm{this};
    std::function<void()> close = [] {};
    /// Closes the panel and brings the main window forward.
    std::function<void()> openWindow = [] {};
};

} // namespace velmora
