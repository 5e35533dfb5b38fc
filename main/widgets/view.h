#pragma once

#include "platform/observable.h"
#include "widgets/stack.h"

#include <vector>

namespace velmora {

/// The root of a screen: built once, and refreshed in place whenever something that it watches changes.
///
/// The announcements of one turn of the event loop make one refresh. A hidden view reads nothing, and catches up as it
/// is shown. Parts of a screen need not watch anything themselves.
class View : public Stack {
public:
    View();

    /// `source` may be destroyed first.
    void watch(const Observable& source);
    void setContent(Element content) { add(content); }

    /// For state of the view's own that changes other than through one of its controls.
    void refreshSoon();
    /// Also while hidden: for one who needs the view's size or picture before it is shown.
    void refreshNow();

protected:
    bool event(QEvent* event) override;
    bool focusNextPrevChild(bool next) override;

private:
    bool pending_ = false;
    std::vector<Subscription> subscriptions_;
};

/// Carries out what the user asked of `control`, then has the views around it refreshed. No exception leaves it.
void perform(QWidget& control, const Action& action);

/// Moves the keyboard focus among the controls inside `root`, in the order of the layout and round again.
bool moveFocus(QWidget& root, bool forward);

} // namespace velmora
