#include "widgets/refresh.h"

#include "platform/workers.h"

#include <QWidget>

#include <vector>

namespace velmora {
namespace {

/// The child object in which a widget keeps what it does at a refresh.
class Readers final : public QObject {
public:
    using QObject::QObject;

    Condition shown;
    std::vector<Action> reads;
};

Readers* findReaders(const QWidget& widget) {
    for (QObject* child : widget.children())
        if (auto* readers = child->isWidgetType() ? nullptr : dynamic_cast<Readers*>(child))
            return readers;
    return nullptr;
}

Readers& readersOf(QWidget& widget) {
    Readers* readers = findReaders(widget);
    return readers ? *readers : *new Readers(&widget);
}

/// Qt would pass the focus on to the next control, and scroll to wherever that is. A ground that takes the focus, as
/// that of a sheet does, gets it back: from nowhere, the Tab key would go to what lies behind.
void dropFocusInside(const QWidget& widget) {
    QWidget* focus = widget.window()->focusWidget();
    if (!focus || !widget.isAncestorOf(focus))
        return;
    QWidget* ground = widget.parentWidget();
    while (ground && ground->focusPolicy() != Qt::ClickFocus)
        ground = ground->parentWidget();
    ground ? ground->setFocus() : focus->clearFocus();
}

void refreshShown(QWidget& widget, const Readers* readers) {
    if (readers)
        for (const Action& read : readers->reads)
            runGuarded(read);
    for (QObject* child : QObjectList(widget.children()))
        if (auto* inner = qobject_cast<QWidget*>(child); inner && !inner->isWindow())
            refreshTree(*inner);
}

} // namespace

void readAtRefresh(QWidget& widget, Action read) {
    readersOf(widget).reads.push_back(std::move(read));
}

void showWhile(QWidget& widget, Condition condition) {
    readersOf(widget).shown = std::move(condition);
    widget.hide();
}

void enableWhile(QWidget& widget, Condition condition) {
    readAtRefresh(widget, [&widget, condition = std::move(condition)] {
        const bool enabled = condition();
        if (!enabled)
            dropFocusInside(widget);
        widget.setEnabled(enabled);
    });
}

void refreshTree(QWidget& widget) {
    const Readers* readers = findReaders(widget);
    if (!readers || !readers->shown) {
        if (widget.isWindow() || !isOmitted(widget))
            refreshShown(widget, readers);
        return;
    }
    bool shown = false;
    runGuarded([&] { shown = readers->shown(); });
    if (shown)
        refreshShown(widget, readers);
    else
        dropFocusInside(widget);
    widget.setVisible(shown);
}

void retire(QWidget& widget) {
    dropFocusInside(widget);
    showWhile(widget, [] { return false; });
    widget.deleteLater();
}

bool isOmitted(const QWidget& widget) {
    return widget.isHidden() && widget.testAttribute(Qt::WA_WState_ExplicitShowHide);
}

} // namespace velmora
