/*
 * Draws and wires the controls that choose a value: check boxes, switches, pop-up lists, segmented
 * rows and steppers, and a row that ties a title to its control. The value itself lives behind a
 * `Binding`. Toggles, pickers and segmented rows read it with `get` in a refresh handler and write
 * it with `set`, inside `perform`, when the user acts. They listen to `clicked` and `activated`,
 * which Qt does not emit when code changes the state, so a refresh does not write back what it has
 * just read. A stepper holds no state and works out the new value at each press.
 */
#include "widgets/choices.h"

#include "widgets/drawing.h"
#include "widgets/view.h"

#include <QListView>
#include <QPainterPath>
#include <QRadioButton>
#include <QStyledItemDelegate>
#include <QWheelEvent>

#include <algorithm>

namespace velmora {
namespace {

constexpr QSizeF checkboxSize(16, 16);
constexpr QSizeF leverSize(34, 20);
constexpr int pickerInset = 10;
constexpr int pickerChevronRoom = 28;

void drawCheckbox(Canvas& canvas, const QRectF& box, bool on, const QColor& tick) {
    canvas.fill(box, 4.5, on ? UIStyle::accent : UIStyle::control);
    if (!on) {
        canvas.outline(box, 4.5, UIStyle::primary.opacity(0.3F));
        return;
    }
    // The points of the tick are laid out for a box of 16 by 16 at the origin, then moved to the
    // box's corner. Another `checkboxSize` would need other points.
    QPainterPath path({4.25, 8.4});
    path.lineTo(6.9, 11);
    path.lineTo(11.75, 5.2);
    canvas.strokePath(path.translated(box.topLeft()), QPen(tick, 1.8, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
}

void drawLever(Canvas& canvas, const QRectF& box, bool on) {
    canvas.fill(box, box.height(), on ? UIStyle::accent : UIStyle::primary.opacity(0.2F));
    // The knob keeps 2 clear of the lever's edge. In a lever of 34 by 20 it is 16 across and
    // starts at 2 when off, at 34 - 16 - 2 = 16 when on.
    const double side = box.height() - 4;
    const QRectF knob(on ? box.right() - side - 2 : box.left() + 2, box.top() + 2, side, side);
    // The shadow goes first, slightly lower, so that the knob covers all but its lower rim.
    canvas.fill(knob.translated(0, 0.75), side, UIStyle::black.opacity(0.2F));
    canvas.fill(knob, side, UIStyle::white);
}

/// Draws a picker's options like the entries of a menu.
class OptionDelegate final : public QStyledItemDelegate {
public:
    explicit OptionDelegate(QComboBox& picker) : QStyledItemDelegate(&picker), picker_(picker) {}

    QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const override { return {0, controlHeight}; }

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        // Selected means the row highlighted in the open list; the check mark goes to the picker's
        // current choice, which can be another row.
        const bool selected = option.state.testFlag(QStyle::State_Selected);
        const QColor ink = (selected ? UIStyle::onAccent : UIStyle::primary).in(picker_);
        if (selected)
            fillRounded(*painter, option.rect.adjusted(3, 2, -3, -2), 5, UIStyle::accent.in(picker_));
        // Leaves space on the right for the check mark. In a row 200 wide starting at 0, the text
        // runs from 9 to 173 and the mark from 178 to 192.
        const QRect room = option.rect.adjusted(pickerInset - 1, 0, -pickerChevronRoom + 2, 0);
        if (index.row() == picker_.currentIndex())
            Symbol("checkmark").draw(*painter, QRectF(room.right() + 5, room.top(), 14, room.height()), ink);
        painter->setPen(ink);
        painter->setFont(picker_.font());
        painter->drawText(room, Qt::AlignVCenter | Qt::TextSingleLine,
                          picker_.fontMetrics().elidedText(index.data().toString(), Qt::ElideMiddle, room.width()));
    }

private:
    QComboBox& picker_;
};

/// Qt closes a picker's list at Escape or Return, and would then offer the same key to the buttons behind it.
class ListKeys final : public QObject {
public:
    explicit ListKeys(QWidget& list) : QObject(&list) { list.installEventFilter(this); }

protected:
    // Qt asks with `ShortcutOverride` before it looks for a matching shortcut. Accepting it turns
    // the key into an ordinary key press for the list, and returning false still lets the list see
    // the event.
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::ShortcutOverride)
            event->accept();
        return false;
    }
};

class Segment final : public Pressable<Segment, QRadioButton> {
public:
    // The spacers on both sides centre the title. Its colour is a function of the checked state,
    // so it changes when the title is refreshed, not at the moment of checking.
    Segment(const QString& title, int index, const Binding<int>& position)
        : Pressable(
              row({.spacing = 0, .padding = {12, 0}}, {spacer(), velmora::text(title).medium().lines(1).color([this] {
                                                           return isChecked() ? UIStyle::primary : UIStyle::secondary;
                                                       }),
                                                       spacer()})) {
        setText(withoutMnemonic(title));
        // The track adds a padding of 2 above and below, which brings the whole row back to
        // `controlHeight`.
        expanding().fixedHeight(controlHeight - 4);
        connect(this, &QRadioButton::clicked, this,
                [this, index, position] { perform(*this, [&] { position.set(index); }); });
    }

protected:
    void paintEvent(QPaintEvent*) override {
        constexpr double radius = controlRadius - 1.5;
        Canvas canvas(*this);
        if (isChecked()) {
            const bool dark = appearanceOf(palette()) == Appearance::dark;
            canvas.fill(rect(), radius, dark ? UIStyle::white.opacity(0.16F) : UIStyle::control);
            canvas.outline(rect(), radius, UIStyle::separator);
        } else {
            canvas.highlight(rect(), radius, isDown());
        }
        canvas.focusRing(rect(), radius);
    }
};

} // namespace

Toggle::Toggle(Look look, Live<QString> title, Binding<bool> value) : Toggle(look, velmora::text(title)) {
    follow(*this, std::move(title), [this](const QString& current) {
        setText(withoutMnemonic(current));
        // The mark is painted at the top left and is no part of the layout, so the face's left
        // margin keeps the title clear of it: 16 + 8 = 24 for a check box, 34 + 8 = 42 for a
        // switch. Without a title the gap of 8 goes as well. The 2 above and below suit the taller
        // lever.
        const int above = look_ == Look::lever ? 2 : 0;
        face().setContentsMargins(qRound(mark().width()) + (current.isEmpty() ? 0 : 8), above, 0, above);
    });
    onRefresh([this, get = std::move(value.get)] { setChecked(get()); });
    connect(this, &QCheckBox::clicked, this,
            [this, set = std::move(value.set)](bool on) { perform(*this, [&] { set(on); }); });
}

Toggle::Toggle(Look look, Text& title) : Pressable(column({.spacing = 2}, {title})), look_(look), title_(title) {
    setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
}

Toggle& Toggle::detail(Live<QString> detail) {
    // The caption joins the title's column and so shares its left margin, clear of the mark.
    face().add(caption(std::move(detail)));
    return *this;
}

QRectF Toggle::mark() const {
    return {QPointF(0, 0), look_ == Look::lever ? leverSize : checkboxSize};
}

void Toggle::paintEvent(QPaintEvent*) {
    Canvas canvas(*this);
    const double radius = look_ == Look::lever ? leverSize.height() / 2 : 4.5;
    if (look_ == Look::lever)
        drawLever(canvas, mark(), isChecked());
    else
        drawCheckbox(canvas, mark(), isChecked(), UIStyle::onAccent.in(*this));
    canvas.highlight(mark(), radius, isDown());
    // A checked mark is already filled with the accent colour, so the focus outline changes to
    // `primary` to stand out.
    if (showsFocus(*this))
        canvas.outline(mark(), radius, isChecked() ? UIStyle::primary : UIStyle::accent, 2);
}

Toggle& checkbox(Live<QString> title, Binding<bool> value) {
    return *new Toggle(Toggle::Look::checkbox, std::move(title), std::move(value));
}

Toggle& toggleSwitch(Live<QString> title, Binding<bool> value) {
    return *new Toggle(Toggle::Look::lever, std::move(title), std::move(value));
}

Picker::Picker(Live<QStringList> options, Binding<int> position) {
    setFont(interfaceFont(Style::body));
    setItemDelegate(new OptionDelegate(*this));
    new ListKeys(*view());
    setMaxVisibleItems(14);
    setFocusPolicy(Qt::TabFocus);
    setAttribute(Qt::WA_Hover);
    setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    follow(*this, std::move(options), [this](const QStringList& current) { setOptions(current); });
    onRefresh([this, get = std::move(position.get)] {
        if (const int current = get(); current != currentIndex())
            setCurrentIndex(current);
    });
    connect(this, &QComboBox::activated, this,
            [this, set = std::move(position.set)](int chosen) { perform(*this, [&] { set(chosen); }); });
}

// Refilling loses the choice: `clear` drops it, and Qt picks the first item when items enter an
// empty box. An equal list is therefore left alone, and after a real change the refresh handler
// has to set the position again.
void Picker::setOptions(const QStringList& options) {
    if (options == options_)
        return;
    options_ = options;
    clear();
    addItems(options);
    widestOption_ = 0;
    for (const QString& option : options)
        widestOption_ = std::max(widestOption_, fontMetrics().horizontalAdvance(option) + 2);
    updateGeometry();
}

void Picker::showInPlaceOfChoice(const QString& text) {
    if (std::exchange(standIn_, text) != text)
        update();
}

// The text gets between 40 and 320, whatever the options: a widest option of 500 gives 10 + 320 +
// 28 = 358, and an empty list gives 78, the same as the minimum.
QSize Picker::sizeHint() const {
    return {pickerInset + std::clamp(widestOption_, 40, 320) + pickerChevronRoom, controlHeight};
}

QSize Picker::minimumSizeHint() const {
    return {pickerInset + 40 + pickerChevronRoom, controlHeight};
}

void Picker::paintEvent(QPaintEvent*) {
    Canvas canvas(*this);
    canvas.bezel(rect(), false);
    canvas.focusRing(rect(), controlRadius);
    // The symbol ends 7 short of the right edge, within the room of 28 that the text leaves free.
    Symbol("chevron.up.chevron.down").draw(canvas, QRectF(width() - 23, 0, 16, height()), UIStyle::secondary.in(*this));
    const QRect room = rect().adjusted(pickerInset, 0, -pickerChevronRoom, 0);
    const QString shown = currentIndex() < 0 ? standIn_ : currentText();
    canvas.setPen((currentIndex() < 0 ? UIStyle::secondary : UIStyle::primary).in(*this));
    canvas.drawText(room, Qt::AlignVCenter | Qt::TextSingleLine,
                    fontMetrics().elidedText(shown, Qt::ElideMiddle, room.width()));
}

void Picker::wheelEvent(QWheelEvent* event) {
    // Scrolling a form past a picker must not change its choice.
    event->ignore();
}

Picker& picker(Live<QStringList> options, Binding<int> position) {
    return *new Picker(std::move(options), std::move(position));
}

// Translates between text and position, reading the options anew each time, so a changed list is
// respected. With options A and B, the value B gives 1, while C gives -1 and shows no choice. Of
// equal options the first is shown.
Picker& picker(const Live<QStringList>& options, const Binding<QString>& option) {
    return picker(options, Binding<int>{
                               [options, option] { return static_cast<int>(options.read().indexOf(option.get())); },
                               [options, option](int position) { option.set(options.read().value(position)); },
                           });
}

Stack& segmented(const QStringList& options, const Binding<int>& position) {
    Stack& track = row({.spacing = 2, .padding = 2}, {}).background(UIStyle::primary.opacity(0.07F), controlRadius);
    for (int index = 0; index < options.size(); ++index)
        track.add(new Segment(options[index], index, position));
    // Before the segments, each of which takes the colour of its title from its state.
    return track.onRefresh([&track, position] {
        // The segments are the track's radio buttons, found in the order they were added, so the
        // position serves as index. Radio buttons with one parent exclude each other, so checking
        // one unchecks the rest. A position outside the list finds null and leaves the row as it
        // is.
        if (auto* chosen = track.findChildren<QRadioButton*>().value(position.get()))
            chosen->setChecked(true);
    });
}

// The value is read at the press, not when the button is made, so repeated steps add up. The
// result is clamped: in a range from 0 to 10 with step 4, 8 goes up to 10, which disables
// "Increase", and the next step down gives 6. `least` must not exceed `most`, as `std::clamp`
// requires.
Stack& stepper(Live<QString> title, const Binding<double>& value, StepRange range) {
    const auto stepBy = [value, range](double step) {
        return [value, range, step] { value.set(std::clamp(value.get() + step, range.least, range.most)); };
    };
    Button& down = symbolButton(Symbol("minus"), "Decrease", stepBy(-range.step));
    Button& up = symbolButton(Symbol("plus"), "Increase", stepBy(range.step));
    // Holding the button down repeats the step.
    down.enabledIf([value, range] { return value.get() > range.least; }).setAutoRepeat(true);
    up.enabledIf([value, range] { return value.get() < range.most; }).setAutoRepeat(true);
    Stack& buttons = row({.spacing = 0}, {down, divider(), up});
    buttons.background(UIStyle::control, controlRadius).border(UIStyle::controlBorder);
    return row({text(std::move(title)), spacer(), buttons});
}

Stack& labeled(const QString& title, Element control, std::optional<int> titleWidth) {
    Text& name = text(title).rigid();
    // With a width of 120 and the spacing of 10, the control starts 130 from the start of the
    // title, however long the title is.
    if (titleWidth)
        name.setFixedWidth(*titleWidth);
    control->setAccessibleName(title);
    // Qt names a picker after its choice, whatever it is told, so a screen reader needs the tie to the title.
    name.setBuddy(&*control);
    return row({.spacing = 10}, {name, control});
}

} // namespace velmora
