/*
 * Scrolls one piece of content up and down and sizes that content by hand. Layout, resize and show
 * events of the viewport lead to fitContent, which gives the content the viewport's width and the
 * height it needs there. If the view has an upper height limit, the containers around it are laid
 * out first, so the content is fitted to the final viewport.
 */
#include "widgets/scroll_view.h"

#include "widgets/stack.h"

#include <QEvent>
#include <QPainter>
#include <QScrollBar>

#include <algorithm>

namespace velmora {
namespace {

// Lies over the content because it joins the viewport later, and follows the viewport's size
// through the event filter.
class EdgeFade final : public QWidget {
public:
    EdgeFade(QScrollArea& area, Color tint) : QWidget(area.viewport()), bar_(*area.verticalScrollBar()), tint_(tint) {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        area.viewport()->installEventFilter(this);
        connect(&bar_, &QScrollBar::rangeChanged, this, [this] { update(); });
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        // Clear of the sides, where a sheet has its outline.
        if (event->type() == QEvent::Resize)
            setGeometry(parentWidget()->rect().adjusted(1, 0, -1, 0));
        return false;
    }

    void paintEvent(QPaintEvent*) override {
        constexpr int deepest = 16;
        QPainter painter(this);
        const auto fade = [&](int edge, int depth) {
            QLinearGradient gradient(0, edge, 0, edge + depth);
            for (const Color& layer : {UIStyle::surface, tint_}) {
                gradient.setStops({{0, layer.in(*this)}, {1, layer.opacity(0).in(*this)}});
                painter.fillRect(QRectF(0, edge, width(), depth).normalized(), gradient);
            }
        };
        // The depth is the distance left to scroll, up to 16, so nothing is drawn at either end.
        // With height 300, maximum 100 and value 90, the lower fade has depth -10 and covers 290
        // to 300 once normalized.
        fade(0, std::min(deepest, bar_.value()));
        fade(height(), -std::min(deepest, bar_.maximum() - bar_.value()));
    }

private:
    const QScrollBar& bar_;
    const Color tint_;
};

} // namespace

ScrollView::ScrollView(Element content) {
    setFrameShape(QFrame::NoFrame);
    setFocusPolicy(Qt::NoFocus);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setWidget(&*content);
    // setWidget turns this on, so it must be turned off afterwards.
    content->setAutoFillBackground(false);
    viewport()->setAutoFillBackground(false);
}

ScrollView& ScrollView::fadingEdges(Color tint) {
    new EdgeFade(*this, tint);
    return *this;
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
    // In a viewport of 200 by 300, content that needs 500 scrolls, while content that needs 120 is
    // stretched to 300.
    if (widget())
        widget()->resize(room.width(), std::max(room.height(), heightAt(*widget(), room.width())));
}

ScrollView& scrollView(Element content) {
    return *new ScrollView(content);
}

void reveal(QWidget& widget) {
    for (QWidget* outer = widget.parentWidget(); outer; outer = outer->parentWidget())
        if (auto* view = dynamic_cast<ScrollView*>(outer)) {
            const int top = widget.mapTo(view->widget(), QPoint()).y();
            // First the top, then a point further down. In a view 300 high that point is at most
            // 200 down, so a taller widget still shows its top.
            for (const int depth : {0, std::min(widget.height(), view->height() * 2 / 3)})
                view->ensureVisible(0, top + depth, 0, UIStyle::gap);
            return;
        }
}

} // namespace velmora
