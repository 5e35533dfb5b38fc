#include "widgets/scroll_view.h"

#include "widgets/stack.h"

#include <QEvent>
#include <QScrollBar>

#include <algorithm>

namespace velmora {

ScrollView::ScrollView(Element content) {
    setFrameShape(QFrame::NoFrame);
    setFocusPolicy(Qt::NoFocus);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setWidget(&*content);
    content->setAutoFillBackground(false);
    viewport()->setAutoFillBackground(false);
}

void ScrollView::scrollToTop() {
    verticalScrollBar()->setValue(0);
}

QSize ScrollView::sizeHint() const {
    return widget()->sizeHint();
}

int ScrollView::heightForWidth(int width) const {
    return heightAt(*widget(), width);
}

bool ScrollView::viewportEvent(QEvent* event) {
    // With an upper limit, the height of the content decides that of the view.
    if (event->type() == QEvent::LayoutRequest && maximumHeight() < QWIDGETSIZE_MAX)
        relayoutAround(*this);
    if (event->type() == QEvent::LayoutRequest || event->type() == QEvent::Resize || event->type() == QEvent::Show)
        fitContent();
    return QScrollArea::viewportEvent(event);
}

void ScrollView::fitContent() {
    const QSize room = viewport()->size();
    if (widget())
        widget()->resize(room.width(), std::max(room.height(), heightAt(*widget(), room.width())));
}

ScrollView& scrollView(Element content) {
    return *new ScrollView(content);
}

} // namespace velmora
