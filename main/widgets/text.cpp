/*
 * Lays out, paints and selects plain text on its own, with an optional symbol in front. Measuring,
 * painting and finding positions share the layouts that block keeps for recent widths. The setters
 * just change format_, and block notices the difference at its next call. The selection runs
 * between anchor_ and cursor_ and is empty when they are equal.
 */
#include "widgets/text.h"

#include "widgets/drawing.h"
#include "widgets/menu.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMouseEvent>

#include <algorithm>

namespace velmora {
namespace {

constexpr int unlimitedWidth = 100'000;
constexpr size_t rememberedWidths = 4;

} // namespace

Text::Text(Live<QString> content, const QFont& font) : content_(std::move(content)), format_{.font = font} {
    setTextFormat(Qt::PlainText);
    follow(*this, content_, [this](const QString& value) {
        if (value != text()) {
            // Cleared first, since the old positions may lie beyond the end of the new text.
            select(0, 0);
            setText(value);
        }
    });
}

Text& Text::fontSize(int size) {
    // Makes a new font to which only the weight is carried over.
    format_.font = interfaceFont(size, format_.font.weight());
    return *this;
}

Text& Text::weight(QFont::Weight weight) {
    format_.font.setWeight(weight);
    return *this;
}

Text& Text::color(Live<Color> color) {
    follow(*this, std::move(color), [this](const Color& value) {
        if (std::exchange(color_, value) != value)
            update();
    });
    return *this;
}

Text& Text::lines(int limit, Qt::TextElideMode elision) {
    format_.lines = limit;
    format_.elision = elision;
    return *this;
}

Text& Text::aligned(Qt::Alignment alignment) {
    // Vertical flags are dropped, as paintEvent centres the text in its height itself.
    format_.alignment = alignment & Qt::AlignHorizontal_Mask;
    return *this;
}

Text& Text::monospacedDigits() {
    format_.evenDigits = true;
    return *this;
}

Text& Text::unbroken(QStringList phrases) {
    format_.unbroken = std::move(phrases);
    return *this;
}

Text& Text::selectable() {
    selectable_ = true;
    // Without the focus, no key press would arrive to copy or select all.
    setFocusPolicy(Qt::ClickFocus);
    setCursor(Qt::IBeamCursor);
    return *this;
}

Text& Text::symbol(Live<Symbol> symbol, std::optional<Color> color) {
    symbolColor_ = color;
    follow(*this, std::move(symbol), [this](Symbol value) {
        if (std::exchange(symbol_, value) != value)
            update();
    });
    return *this;
}

Text& Text::hiddenIfEmpty() {
    // The text set last would not do: a refresh passes over hidden widgets, so a text once hidden
    // would stay so.
    return shownIf([this] { return !content().isEmpty(); });
}

QString Text::selection() const {
    // A drag to the left leaves the cursor before the anchor, so the two are put in order.
    return block(width()).original(std::min(anchor_, cursor_), std::max(anchor_, cursor_));
}

QSize Text::sizeHint() const {
    return block(unlimitedWidth).size() + QSize(textInset() + (text().isEmpty() ? 0 : 1), 0);
}

QSize Text::minimumSizeHint() const {
    return {textInset() + 2 * lineHeight(format_.font), lineHeight(format_.font)};
}

int Text::heightForWidth(int width) const {
    // A single line needs no layout. For other texts, widths beyond the natural one are cut down
    // to it, so they share one remembered layout.
    return format_.lines == 1 ? lineHeight(format_.font) : block(std::min(width, sizeHint().width())).size().height();
}

void Text::paintEvent(QPaintEvent*) {
    Canvas canvas(*this);
    const TextBlock& shown = block(width());
    // Text higher than the widget starts at 0, so its first line stays visible.
    const int top = std::max(0, (height() - shown.size().height()) / 2);
    if (symbol_)
        symbol_->draw(canvas, QRectF(0, top, symbolSide(), lineHeight(format_.font)),
                      symbolColor_.value_or(color_).in(*this));

    QList<QTextLayout::FormatRange> selected;
    if (anchor_ != cursor_) {
        selected.append({std::min(anchor_, cursor_), std::abs(cursor_ - anchor_), {}});
        selected.first().format.setBackground(UIStyle::accent.opacity(0.3F).in(*this));
    }
    canvas.setPen(color_.in(*this));
    shown.layout().draw(&canvas, QPointF(textInset(), top), selected);
}

void Text::mousePressEvent(QMouseEvent* event) {
    // A press that is not accepted goes on to the parent, so a plain text doesn't swallow clicks
    // meant for what holds it.
    event->setAccepted(selectable_ && event->button() == Qt::LeftButton);
    if (event->isAccepted())
        select(positionAt(event->position()), positionAt(event->position()));
}

void Text::mouseMoveEvent(QMouseEvent* event) {
    // Move events report no single button, so the held ones are checked.
    event->setAccepted(selectable_ && event->buttons().testFlag(Qt::LeftButton));
    if (event->isAccepted())
        select(anchor_, positionAt(event->position()));
}

void Text::mouseDoubleClickEvent(QMouseEvent* event) {
    event->setAccepted(selectable_);
    if (selectable_)
        selectAll();
}

void Text::keyPressEvent(QKeyEvent* event) {
    if (event->matches(QKeySequence::SelectAll))
        selectAll();
    else if (event->matches(QKeySequence::Copy) && anchor_ != cursor_)
        QGuiApplication::clipboard()->setText(selection());
    else
        event->ignore();
}

void Text::contextMenuEvent(QContextMenuEvent* event) {
    event->setAccepted(selectable_);
    if (!selectable_)
        return;
    if (anchor_ == cursor_)
        selectAll();
    // The string is captured when the menu opens, so a later change of the selection doesn't
    // affect what is copied.
    popUpMenu(*this, event->globalPos(),
              {{"Copy", [selected = selection()] { QGuiApplication::clipboard()->setText(selected); }}});
}

void Text::focusOutEvent(QFocusEvent* event) {
    // The selection survives a menu opening or the window losing the focus.
    if (event->reason() != Qt::PopupFocusReason && event->reason() != Qt::ActiveWindowFocusReason)
        select(0, 0);
}

int Text::symbolSide() const {
    return Symbol::sideFor(format_.font.pixelSize());
}

int Text::textInset() const {
    // At a font size of 13 the symbol is 16 wide and the gap 5, so the text starts at 21. Without
    // text there is no gap.
    return symbol_ ? symbolSide() + (text().isEmpty() ? 0 : format_.font.pixelSize() / 2 - 1) : 0;
}

const TextBlock& Text::block(int width) const {
    // All remembered blocks share one text and format, so checking the first is enough.
    if (!blocks_.empty() && !blocks_.front().holds(text(), format_))
        blocks_.clear();
    const int room = std::max(width - textInset(), 1);
    if (const auto known = std::ranges::find(blocks_, room, &TextBlock::width); known != blocks_.end())
        return *known;
    // Drops the block made first, even if used recently, so don't hold on to a returned reference
    // across further calls.
    if (blocks_.size() == rememberedWidths)
        blocks_.pop_front();
    return blocks_.emplace_back(text(), format_, room);
}

int Text::positionAt(QPointF point) const {
    return block(width()).positionAt(point - QPointF(textInset(), 0));
}

void Text::select(int anchor, int cursor) {
    anchor_ = anchor;
    cursor_ = cursor;
    update();
}

void Text::selectAll() {
    select(0, static_cast<int>(block(width()).layout().text().size()));
}

Text& text(Live<QString> content, Style style) {
    return *new Text(std::move(content), interfaceFont(style));
}

Text& text(Live<QString> content, int size) {
    return *new Text(std::move(content), interfaceFont(size));
}

Text& caption(Live<QString> content) {
    return text(std::move(content), Style::caption).secondary();
}

} // namespace velmora
