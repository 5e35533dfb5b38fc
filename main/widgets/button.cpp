/*
 * Builds pressable widgets out of layout expressions: push buttons, menu openers, whole-row tiles
 * and a header that opens and closes its content. A click reaches the action through
 * `performOnClick`, and the keys of `clickOnKeys` press the button as the mouse would. `Button`
 * keeps look, height, colour and prominence in fields; the setters that change them call
 * `restyle`, which carries them to the face and the title, while `paintEvent` draws the ground
 * beneath. A tile paints nothing itself and leaves hover, press and focus to a child lying on top.
 */
#include "widgets/button.h"

#include "widgets/drawing.h"
#include "widgets/indicators.h"
#include "widgets/scroll_view.h"
#include "widgets/sheet_layer.h"
#include "widgets/view.h"

#include <QShortcut>

#include <memory>

namespace velmora {
namespace {

/// Lies over a tile's face, which would hide anything that the button itself painted.
class TileShade final : public QWidget {
public:
    // The filter on the button tells the shade of each new size, and clicks pass through it to the
    // button.
    TileShade(QAbstractButton& button, double radius) : QWidget(&button), button_(button), radius_(radius) {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        button.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Resize)
            setGeometry(button_.rect());
        // False lets the button handle its own events as usual.
        return false;
    }

    void paintEvent(QPaintEvent*) override {
        Canvas canvas(*this);
        if (isEnabled() && (button_.isDown() || button_.underMouse()))
            canvas.fill(rect(), radius_, UIStyle::primary.opacity(button_.isDown() ? 0.09F : 0.04F));
        if (showsFocus(button_))
            canvas.outline(rect(), radius_, UIStyle::accent, 2);
    }

private:
    QAbstractButton& button_;
    const double radius_;
};

} // namespace

void performOnClick(QAbstractButton& button, Action action) {
    // With the button as context, the connection ends when the button does, so the captured
    // reference stays valid.
    QObject::connect(&button, &QAbstractButton::clicked, &button,
                     [&button, action = std::move(action)] { perform(button, action); });
}

void clickOnKeys(QAbstractButton& button, QKeyCombination keys) {
    QList<QKeySequence> sequences{keys};
    if (keys.key() == Qt::Key_Return)
        sequences.append(QKeyCombination(keys.keyboardModifiers(), Qt::Key_Enter));
    auto* shortcut = new QShortcut(&button);
    shortcut->setKeys(sequences);
    // Holding the keys down must not press the button over and over.
    shortcut->setAutoRepeat(false);
    QObject::connect(shortcut, &QShortcut::activated, &button, [&button] {
        if (!isUnderSheet(button))
            button.click();
    });
}

// The title is kept twice: the label shows it, and Qt's own `text` holds a copy for `restyle` to
// test. An ampersand in that copy would make Qt set up a shortcut, hence `withoutMnemonic`.
Button::Button(Live<QString> title, Action action) : Button(velmora::text(title).medium().lines(1), std::move(action)) {
    follow(*this, std::move(title), [this](const QString& value) {
        setText(withoutMnemonic(value));
        restyle();
    });
}

Button::Button(Text& title, Action action)
    : Pressable(overlay({})), title_(title), label_(row({.spacing = 4}, {title})), height_(controlHeight) {
    title.aligned(Qt::AlignHCenter);
    face().add(label_);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    performOnClick(*this, std::move(action));
}

Button& Button::prominent(Live<bool> prominent) {
    follow(*this, std::move(prominent), [this](bool value) {
        if (std::exchange(prominent_, value) != value) {
            restyle();
            update();
        }
    });
    return *this;
}

Button& Button::borderless() {
    look_ = Look::borderless;
    restyle();
    return *this;
}

// Height 0 drops the minimum height, so the button is no taller than its title. `color` ends with
// `restyle`, which applies look and height too.
Button& Button::plain(Color color) {
    look_ = Look::plain;
    height_ = 0;
    setCursor(Qt::PointingHandCursor);
    return this->color(color);
}

Button& Button::large() {
    height_ = largeControlHeight;
    restyle();
    return *this;
}

Button& Button::small() {
    height_ = smallControlHeight;
    title_.fontSize(interfaceFont(Style::caption).pixelSize());
    restyle();
    return *this;
}

Button& Button::symbol(Live<Symbol> symbol) {
    title_.symbol(std::move(symbol));
    return *this;
}

Button& Button::trailingSymbol(Symbol symbol) {
    label_.add(symbolView(symbol, 13).color(UIStyle::secondary));
    return *this;
}

Button& Button::color(Color color) {
    color_ = color;
    restyle();
    return *this;
}

Button& Button::shortcut(QKeyCombination keys) {
    clickOnKeys(*this, keys);
    return *this;
}

// Width and height both get `height_` as their least value, so a button with a lone symbol comes
// out square: with `height_` 28, a face of 16 by 16 gives 28 by 28.
QSize Button::sizeHint() const {
    return Pressable::sizeHint().expandedTo({height_, height_});
}

void Button::paintEvent(QPaintEvent*) {
    Canvas canvas(*this);
    // A disabled prominent button falls through and is drawn by its look, in step with `restyle`,
    // which then drops the `onAccent` title colour.
    if (prominent_ && isEnabled()) {
        canvas.fill(rect(), controlRadius, UIStyle::accent);
        if (isDown() || underMouse())
            canvas.fill(rect(), controlRadius, UIStyle::black.opacity(isDown() ? 0.2F : 0.08F));
        // Drawn 2 inside the edge and in `onAccent`, because an accent ring would vanish against
        // the accent fill.
        if (showsFocus(*this))
            canvas.outline(rect().adjusted(2, 2, -2, -2), controlRadius - 2, UIStyle::onAccent, 1.5);
        return;
    }
    if (look_ == Look::bordered)
        canvas.bezel(rect(), isDown());
    else if (look_ == Look::borderless || isDown())
        canvas.highlight(rect(), controlRadius, isDown());
    canvas.focusRing(rect(), look_ == Look::plain ? 4 : controlRadius);
}

// The title colour of a prominent button depends on whether it is enabled.
void Button::changeEvent(QEvent* event) {
    if (event->type() == QEvent::EnabledChange)
        restyle();
    Pressable::changeEvent(event);
}

// Derives margins, height and title colour from the fields, so it must follow a change to any of
// them. Without a title, or when plain, the sides get 0; borderless gets 7; bordered gets half the
// height less 3, so 11 for a height of 28.
void Button::restyle() {
    const int side = text().isEmpty() || look_ == Look::plain ? 0 : look_ == Look::borderless ? 7 : height_ / 2 - 3;
    face().setContentsMargins(side, 0, side, 0);
    face().setMinimumHeight(height_);
    title_.color(prominent_ && isEnabled() ? UIStyle::onAccent : color_);
}

Button& button(Live<QString> title, Action action) {
    return *new Button(std::move(title), std::move(action));
}

Button& symbolButton(Live<Symbol> symbol, Live<QString> label, Action action) {
    return button(QString(), std::move(action))
        .borderless()
        .symbol(std::move(symbol))
        .accessibleLabel(std::move(label));
}

Button& menuButton(Live<QString> title, std::function<std::vector<MenuEntry>()> entries) {
    // The handler needs the button for the menu's place, 4 below its lower edge, so it is
    // connected once the button exists. `entries` runs at each click.
    Button& opener = button(std::move(title), {});
    performOnClick(opener, [&opener, entries = std::move(entries)] {
        popUpMenu(opener, opener.mapToGlobal(QPoint(0, opener.height() + 4)), entries());
    });
    return opener;
}

TileButton::TileButton(Stack& face, Action action, double radius) : Pressable(face) {
    // Made after the base class has taken in the face: of two sibling widgets, Qt puts the later
    // one on top.
    new TileShade(*this, radius);
    expanding();
    performOnClick(*this, std::move(action));
}

TileButton& tileButton(Stack& face, Action action, double radius) {
    return *new TileButton(face, std::move(action), radius);
}

Stack& disclosure(Text& title, Element content, const Binding<bool>& open) {
    auto& chevron = symbolView([open] { return open.get() ? Symbol("chevron.down") : Symbol("chevron.right"); }, 14);
    auto& header = tileButton(
        row({.spacing = 4, .padding = {0, 3}}, {chevron.color(UIStyle::secondary), title}),
        [open] { open.set(!open.get()); }, 6);
    header.setCheckable(true);
    // Qt flips a checkable button by itself at a click; the refresh sets it back to what `open`
    // says, also when something else has changed that.
    header.onRefresh([&header, open] { header.setChecked(open.get()); });
    header.accessibleLabel([&title] { return title.content(); });
    Stack& body = box(content).shownIf(open.get);
    // At the foot of a page, the content would open out of sight. The refresh that shows it comes first.
    const auto revealBody = [&body] {
        if (body.isVisible())
            reveal(body);
    };
    // Queued, so that it runs after the click has been dealt with and `body` has its new
    // visibility. If `body` is gone by then, Qt drops the call.
    QObject::connect(&header, &TileButton::clicked, &body, revealBody, Qt::QueuedConnection);
    return column({.spacing = 0}, {header, body});
}

Stack& disclosure(Text& title, Element content) {
    // Both closures share this flag, which lives as long as one of them does.
    const auto open = std::make_shared<bool>(false);
    return disclosure(title, content, {[open] { return *open; }, [open](bool value) { *open = value; }});
}

} // namespace velmora
