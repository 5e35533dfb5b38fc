/*
 * Keeps a line edit and a binding in step: typing writes to the binding, and each refresh reads it
 * back. The field paints its own background, outline and symbol first and lets QLineEdit draw only
 * the text on top.
 */
#include "widgets/text_field.h"

#include "widgets/drawing.h"
#include "widgets/typography.h"
#include "widgets/view.h"

namespace velmora {

TextField::TextField(const QString& placeholder, Binding<QString> value) {
    setFrame(false);
    setFont(interfaceFont(Style::body));
    setPlaceholderText(placeholder);
    setAccessibleName(placeholder);
    setTextMargins(7, 0, 7, 0);
    setFixedHeight(controlHeight);

    // QLineEdit would otherwise fill its base colour over the frame already painted.
    QPalette seeThrough;
    seeThrough.setColor(QPalette::Base, Qt::transparent);
    setPalette(seeThrough);

    onRefresh([this, get = std::move(value.get)] {
        if (const QString current = get(); current != text()) {
            setText(current);
            // Shows the beginning of a long value, but leaves the caret alone where someone is
            // typing.
            if (!hasFocus())
                home(false);
        }
    });
    // `textEdited` is not emitted by `setText`, so a refresh does not write back to the binding.
    connect(this, &QLineEdit::textEdited, this,
            [this, set = std::move(value.set)](const QString& typed) { perform(*this, [&] { set(typed); }); });
}

TextField& TextField::large() {
    setFont(interfaceFont(14));
    setTextMargins(9, 0, 9, 0);
    return fixedHeight(largeControlHeight);
}

TextField& TextField::symbol(Symbol symbol) {
    symbol_ = symbol;
    // The symbol reaches from 8 to 24. `large` sets the same margins, so the later call decides.
    setTextMargins(26, 0, 7, 0);
    return *this;
}

void TextField::paintEvent(QPaintEvent* event) {
    paintFrame();
    QLineEdit::paintEvent(event);
}

void TextField::paintFrame() {
    Canvas canvas(*this);
    // This role reads the palette's base, which is transparent in the field itself, so the parent
    // is asked; there must be one by the time of painting.
    canvas.fill(rect(), controlRadius, UIStyle::secondarySurface.in(*parentWidget()));
    if (hasFocus())
        canvas.outline(rect(), controlRadius, UIStyle::accent, 2);
    else
        canvas.outline(rect(), controlRadius, UIStyle::controlBorder);
    if (symbol_)
        symbol_->draw(canvas, QRectF(8, 0, 16, height()), UIStyle::secondary.in(*this));
}

TextField& textField(const QString& placeholder, Binding<QString> value) {
    return *new TextField(placeholder, std::move(value));
}

} // namespace velmora
