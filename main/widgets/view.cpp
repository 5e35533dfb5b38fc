#include "widgets/view.h"

#include "platform/workers.h"
#include "widgets/scroll_view.h"

#include <QCoreApplication>
#include <QEvent>
#include <QPointer>

namespace velmora {
namespace {

/// The outermost view of the window that holds `widget`, which may be `widget` itself.
View* outermostView(QWidget* widget) {
    View* outermost = nullptr;
    for (; widget; widget = widget->isWindow() ? nullptr : widget->parentWidget())
        if (auto* view = dynamic_cast<View*>(widget))
            outermost = view;
    return outermost;
}

void collectControls(const QWidget& parent, QWidgetList& controls) {
    for (QObject* child : parent.children()) {
        auto* widget = qobject_cast<QWidget*>(child);
        if (!widget || widget->isWindow() || !widget->isVisible() || !widget->isEnabled())
            continue;
        if (widget->focusPolicy() & Qt::TabFocus && !widget->focusProxy())
            controls.append(widget);
        collectControls(*widget, controls);
    }
}

} // namespace

View::View() {
    // An outer view's refresh takes this one along.
    onRefresh([this] { pending_ = false; });
}

void View::watch(const Observable& source) {
    subscriptions_.push_back(source.onWillChange([this] { refreshSoon(); }));
}

void View::refreshSoon() {
    if (!isVisible() || std::exchange(pending_, true))
        return;
    const auto refreshIfDue = [this] {
        if (std::exchange(pending_, false) && isVisible())
            refreshNow();
    };
    QMetaObject::invokeMethod(this, refreshIfDue, Qt::QueuedConnection);
}

void View::refreshNow() {
    refreshTree(*this);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
}

bool View::event(QEvent* event) {
    if (event->type() == QEvent::Show && (!subscriptions_.empty() || outermostView(this) == this))
        refreshTree(*this);
    return Stack::event(event);
}

bool View::focusNextPrevChild(bool next) {
    // Qt's own order is that in which widgets were made, which puts the rows of a lazy list last.
    return outermostView(this) == this ? moveFocus(*this, next) : Stack::focusNextPrevChild(next);
}

void perform(QWidget& control, const Action& action) {
    const QPointer<View> view = outermostView(&control);
    if (action)
        runGuarded(Action(action)); // A copy, for the action may outlive its control.
    if (view)
        view->refreshSoon();
}

bool moveFocus(QWidget& root, bool forward) {
    QWidgetList controls;
    collectControls(root, controls);
    if (controls.isEmpty())
        return false;
    const qsizetype count = controls.size();
    const qsizetype current = controls.indexOf(root.window()->focusWidget());
    const qsizetype next = forward ? (current + 1) % count : (current > 0 ? current : count) - 1;
    root.window()->setAttribute(Qt::WA_KeyboardFocusChange);
    controls[next]->setFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    controls[next]->update();
    reveal(*controls[next]);
    return true;
}

} // namespace velmora
