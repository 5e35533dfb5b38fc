/*
 * Presents at most one sheet, driven by the condition that decides whether the layer is shown:
 * asking it also removes a card whose time is over and builds the next one. The focus moves to the
 * card once the layer is visible, and goes back when the sheet is dismissed.
 */
#include "widgets/sheet_layer.h"

#include "widgets/drawing.h"
#include "widgets/view.h"

#include <QEvent>
#include <QLineEdit>
#include <QScrollArea>

namespace velmora {
namespace {

constexpr double cardRadius = 12;

void drawShadow(Canvas& canvas, const QRectF& card) {
    constexpr int rings = 12;
    for (int ring = 1; ring <= rings; ++ring) {
        // Grows from 1/6 to 24, so the faint rings crowd near the card and thin out further away.
        // The last one reaches 12 above, 24 to each side and 33.6 below.
        const double spread = ring * ring / 6.0;
        const QRectF box = card.adjusted(-spread, -spread / 2, spread, spread * 1.4);
        canvas.outline(box, cardRadius + spread, UIStyle::black.opacity(0.016F), spread * 1.4 + 2);
    }
}

} // namespace

SheetLayer::SheetLayer(std::vector<Sheet> sheets) : Stack(Axis::depth, {.padding = 12}), sheets_(std::move(sheets)) {
    expanding(Qt::Horizontal | Qt::Vertical);
    setFocusPolicy(Qt::ClickFocus);
    setAttribute(Qt::WA_NoMousePropagation);
    shownIf([this] { return chooseSheet(); });
}

bool SheetLayer::event(QEvent* event) {
    // The base class arranges the card first, so the geometry compared below is the new one.
    const bool handled = Stack::event(event);
    // A spontaneous show comes from the window system, as when a minimized window returns, and
    // leaves the focus alone.
    if (event->type() == QEvent::Show && !event->spontaneous())
        takeFocus();
    else if (event->type() == QEvent::LayoutRequest && card_ && card_->geometry() != shadowed_)
        update();
    return handled;
}

void SheetLayer::paintEvent(QPaintEvent*) {
    Canvas canvas(*this);
    canvas.fill(rect(), 0, UIStyle::black.opacity(appearanceOf(palette()) == Appearance::dark ? 0.5F : 0.26F));
    if (card_) {
        shadowed_ = card_->geometry();
        drawShadow(canvas, shadowed_);
    }
}

bool SheetLayer::focusNextPrevChild(bool next) {
    moveFocus(*this, next);
    return true;
}

bool SheetLayer::chooseSheet() {
    // A sheet stays while its own condition holds, even if one earlier in the list becomes due.
    // Otherwise the first that is due wins.
    if (current_ && !sheets_[*current_].presented())
        dismiss();
    for (size_t position = 0; !current_ && position < sheets_.size(); ++position)
        if (sheets_[position].presented())
            present(position);
    return current_.has_value();
}

void SheetLayer::present(size_t position) {
    Stack& card = box(sheets_[position].makeContent());
    card.hugging().background(UIStyle::surface, cardRadius).border(UIStyle::controlBorder).id("sheet");
    current_ = position;
    card_ = &card;
    // Has to be read before takeFocus moves the focus away.
    earlierFocus_ = window()->focusWidget();
    add(card);
    // A layer that is already visible gets no Show event for a second sheet.
    if (isVisible())
        takeFocus();
}

void SheetLayer::dismiss() {
    current_.reset();
    clear();
    if (earlierFocus_ && earlierFocus_->isEnabled() && earlierFocus_->isVisible())
        earlierFocus_->setFocus();
}

/// The cursor goes to the first field, unless that is just one of a scrolling page of controls.
void SheetLayer::takeFocus() {
    auto* field = card_ ? card_->findChild<QLineEdit*>() : nullptr;
    const auto* page = card_ ? card_->findChild<QScrollArea*>() : nullptr;
    if (field && field->isEnabled() && !(page && page->isAncestorOf(field)))
        field->setFocus();
    else
        setFocus();
}

bool isUnderSheet(const QWidget& widget) {
    const auto* layer = widget.window()->findChild<SheetLayer*>();
    return layer && layer->isVisible() && !layer->isAncestorOf(&widget);
}

} // namespace velmora
