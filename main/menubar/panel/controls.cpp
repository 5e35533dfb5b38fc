/*
 * Builds the dark panel's buttons, text field and error line. Both custom buttons are set up by
 * makePressable and painted in two steps: paintCapsule lays the ground and sets the opacity, then
 * the button's own paintEvent draws its label or symbol. Live titles and flags come in through
 * follow, which stores them in the widget.
 */
#include "menubar/panel/controls.h"

#include "widgets/drawing.h"

namespace velmora {
namespace {

void makePressable(QAbstractButton& button, Action action) {
    button.setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // Focus comes by Tab alone, so a click on a button leaves the keyboard in the text field.
    button.setFocusPolicy(Qt::TabFocus);
    button.setAttribute(Qt::WA_Hover);
    performOnClick(button, std::move(action));
}

/// Leaves `canvas` at the opacity that the button's label shares with its capsule.
void paintCapsule(Canvas& canvas, const QAbstractButton& button, const Color& fill, double disabledOpacity) {
    // Half the height rounds the ends into semicircles; a 30 by 30 button gets radius 15 and so
    // becomes a disc.
    const double radius = button.height() / 2.0;
    canvas.setOpacity(!button.isEnabled() ? disabledOpacity : button.isDown() ? 0.7 : 1);
    canvas.fill(button.rect(), radius, fill);
    if (!button.isDown())
        canvas.highlight(button.rect(), radius, false);
    // The ring turns white on a blue fill, where a coloured one would hardly show.
    if (showsFocus(button))
        canvas.outline(button.rect(), radius, fill == Color(popBlue) ? UIStyle::white : UIStyle::accent, 2);
}

} // namespace

Pill::Pill(Live<QString> title, Action action) {
    setFont(interfaceFont(13, QFont::Medium));
    makePressable(*this, std::move(action));
    follow(*this, std::move(title), [this](const QString& value) { setText(withoutMnemonic(value)); });
}

Pill& Pill::primary(Live<bool> primary) {
    follow(*this, std::move(primary), [this](bool value) {
        // exchange stores the new value and returns the old one, so only a real change repaints.
        if (std::exchange(primary_, value) != value)
            update();
    });
    return *this;
}

Pill& Pill::shortcut(QKeyCombination keys) {
    clickOnKeys(*this, keys);
    return *this;
}

QSize Pill::sizeHint() const {
    // A title measuring 50 by 16 gives a button of 78 by 28. The text flags must suit those in
    // paintEvent, or the label would not fit.
    return fontMetrics().size(Qt::TextHideMnemonic | Qt::TextSingleLine, text()).grownBy({14, 6, 14, 6});
}

void Pill::paintEvent(QPaintEvent*) {
    Canvas canvas(*this);
    paintCapsule(canvas, *this, primary_ ? popBlue : white(0.13F), 0.4);
    if (!primary_)
        canvas.outline(rect(), height() / 2.0, white(0.12F), 0.5);
    canvas.setPen(Qt::white);
    canvas.drawText(rect(), Qt::AlignCenter | Qt::TextHideMnemonic, text());
}

Pill& pill(Live<QString> title, Action action) {
    return *new Pill(std::move(title), std::move(action));
}

RoundButton::RoundButton(Symbol symbol, const QString& help, Action action) : symbol_(symbol) {
    makePressable(*this, std::move(action));
    fixedWidth(30).fixedHeight(30).help(help).accessibleLabel(help);
}

void RoundButton::paintEvent(QPaintEvent*) {
    Canvas canvas(*this);
    paintCapsule(canvas, *this, white(0.14F), 0.3);
    symbol_.draw(canvas, rect().adjusted(5, 5, -5, -5), Qt::white);
}

Button& textButton(Live<QString> title, int size, Action action) {
    Button& link = button(std::move(title), std::move(action)).plain(popBlue);
    link.title().fontSize(size);
    return link;
}

Field::Field(const QString& placeholder, Binding<QString> text) : TextField(placeholder, std::move(text)) {
    // The line edit keeps two points of its own at either side.
    setTextMargins(6, 0, 6, 0);
}

void Field::paintFrame() {
    Canvas canvas(*this);
    canvas.fill(rect(), 6, white(0.12F));
    if (hasFocus())
        canvas.outline(rect(), 6, popBlue, 2);
}

Text& errorLine(const Published<std::optional<QString>>& error) {
    // The lambda keeps a reference, so `error` must outlive the line. No error reads as an empty
    // string, which hides it.
    return text([&error] { return error->value_or(""); }, 11).color(Color(popWarning)).hiddenIfEmpty().id("error-line");
}

} // namespace velmora
