/*
 * Drives a window through synthetic input and reads back what it shows. Every lookup goes through
 * `shownWidgets`, which first lets pending work finish and then gathers the visible widgets, from
 * the sheet if one is up. Names are matched against those, and a failed search throws an error
 * that lists the texts on show. Actions settle again afterwards, so the next call sees their
 * outcome.
 */
#include "support/gui/screen.h"

#include "widgets/sheet_layer.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

#include <algorithm>

namespace velmora::test {
namespace {

/// As Qt shows the title of a button or a menu entry.
QString displayed(const QString& title) {
    QString shown;
    for (qsizetype index = 0; index < title.size(); ++index) {
        // A single & marks the shortcut and is dropped, while a double one stands for itself:
        // "&Save" gives "Save", "A && B" gives "A & B". One at the very end vanishes.
        if (title[index] == u'&' && ++index == title.size())
            break;
        shown += title[index];
    }
    return shown;
}

QString titleOf(const QWidget& widget) {
    if (const auto* button = qobject_cast<const QAbstractButton*>(&widget))
        return displayed(button->text());
    const auto* label = qobject_cast<const QLabel*>(&widget);
    return label ? label->text() : QString();
}

QMenu& openMenu() {
    // A menu is a popup of its own and not among the shown widgets, so it is taken from the
    // application.
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    if (!menu)
        throw std::runtime_error("No menu has opened.");
    return *menu;
}

} // namespace

void settle() {
    // A refresh asks for a layout, the layout for rows, and those for another layout.
    for (int turn = 0; turn < 8; ++turn)
        QCoreApplication::processEvents();
    // `processEvents` leaves deferred deletions alone, so they have to be sent explicitly.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

Screen::Screen(QWidget& window, QSize size) : window_(window) {
    // The default size is invalid, which leaves the window at its own size.
    if (size.isValid())
        window.resize(size);
    window.show();
    window.activateWindow();
    settle();
}

bool Screen::checked(const QString& name) const {
    return find<QAbstractButton>(name).isChecked();
}

QString Screen::textOf(const QString& name) const {
    const QWidget& widget = find(name);
    if (const auto* field = qobject_cast<const QLineEdit*>(&widget))
        return field->text();
    const auto* picker = qobject_cast<const QComboBox*>(&widget);
    return picker ? picker->currentText() : titleOf(widget);
}

QStringList Screen::texts() const {
    QStringList all;
    for (const QWidget* widget : shownWidgets())
        if (const auto* label = qobject_cast<const QLabel*>(widget); label && !label->text().isEmpty())
            all.append(label->text());
    return all;
}

QWidgetList Screen::findAll(const QString& name) const {
    QWidgetList matches = shownWidgets();
    matches.removeIf([&](const QWidget* widget) {
        // Any one of the three names is enough.
        return widget->objectName() != name && widget->accessibleName() != name && titleOf(*widget) != name;
    });
    // A label often bears the same name as the field beside it. With labels last, `find` and
    // `click` get the field, and the order within each group is kept.
    std::stable_partition(matches.begin(), matches.end(),
                          [](QWidget* widget) { return !qobject_cast<QLabel*>(widget); });
    return matches;
}

void Screen::click(const QString& name, Qt::KeyboardModifiers modifiers) const {
    QTest::mouseClick(&find(name), Qt::LeftButton, modifiers);
    settle();
}

void Screen::type(const QString& name, const QString& text) const {
    auto& field = find<QLineEdit>(name);
    field.setFocus();
    // Selecting all and pressing Backspace empties the field as a user would, so it reports an
    // edit, which setting the text in code would not.
    field.selectAll();
    QTest::keyClick(&field, Qt::Key_Backspace);
    // Whole code points are sent, so a character that takes two UTF-16 units, such as an emoji,
    // arrives in one event.
    for (const char32_t character : text.toUcs4()) {
        QKeyEvent key(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString::fromUcs4(&character, 1));
        QCoreApplication::sendEvent(&field, &key);
        QCoreApplication::processEvents();
    }
    settle();
}

void Screen::press(QKeyCombination keys) const {
    // Pending events may still move the focus, which decides where the key goes.
    settle();
    QTest::keyClick(window_.window()->windowHandle(), keys.key(), keys.keyboardModifiers());
    settle();
}

void Screen::choose(const QString& name, const QString& option) const {
    if (auto* picker = qobject_cast<QComboBox*>(&find(name))) {
        const int position = picker->findText(option);
        if (position < 0)
            throw missing(option);
        // The sign gives the direction: from entry 4 to entry 1 the distance is -3, which means
        // three presses of Up. If the option is already current, no key is sent.
        const int distance = position - picker->currentIndex();
        for (int step = 0; step < std::abs(distance); ++step)
            QTest::keyClick(picker, distance > 0 ? Qt::Key_Down : Qt::Key_Up);
    } else {
        click(name);
        QMenu& menu = openMenu();
        const auto entries = menu.actions();
        const auto entry =
            std::ranges::find(entries, option, [](QAction* action) { return displayed(action->text()); });
        if (entry == entries.end())
            throw missing(option);
        // A real click at the entry's place, so a disabled entry is not triggered.
        QTest::mouseClick(&menu, Qt::LeftButton, {}, menu.actionGeometry(*entry).center());
    }
    settle();
}

QStringList Screen::menuOf(const QString& name) const {
    click(name);
    QMenu& menu = openMenu();
    QStringList entries;
    for (const QAction* entry : menu.actions())
        entries.append(entry->isEnabled() ? displayed(entry->text()) : "(" + displayed(entry->text()) + ")");
    // Closed without a choice, so that no action runs and no popup is left to take the next input.
    menu.close();
    settle();
    return entries;
}

void Screen::scrollTo(const QString& name) const {
    const QWidget& widget = find(name);
    // Goes through all enclosing scroll areas, from the inside out, so nested ones move too. The
    // position is measured within each area's content, and the scroll bar limits it to its range.
    for (QWidget* outer = widget.parentWidget(); outer; outer = outer->parentWidget())
        if (auto* area = qobject_cast<QScrollArea*>(outer))
            area->verticalScrollBar()->setValue(widget.mapTo(area->widget(), QPoint()).y());
    settle();
}

void Screen::scrollToEnd(const QString& name) const {
    for (QWidget* outer = find(name).parentWidget(); outer; outer = outer->parentWidget())
        if (auto* area = qobject_cast<QScrollArea*>(outer))
            area->verticalScrollBar()->triggerAction(QScrollBar::SliderToMaximum);
    settle();
}

QWidgetList Screen::shownWidgets() const {
    settle();
    const auto* sheets = window_.findChild<SheetLayer*>();
    // While a sheet is up, the widgets behind it are left out, although Qt still calls them
    // visible.
    QWidgetList widgets = (sheets && sheets->isVisible() ? sheets : &window_)->findChildren<QWidget*>();
    // A widget counts as visible even when it is scrolled out of view, so `scrollTo` can find it.
    widgets.removeIf([](const QWidget* widget) { return !widget->isVisible(); });
    return widgets;
}

std::runtime_error Screen::missing(const QString& name) const {
    // Returns the error for the caller to throw.
    return std::runtime_error(
        ("“" + name + "” is not on the screen, which shows: " + texts().join(" | ")).toStdString());
}

} // namespace velmora::test
