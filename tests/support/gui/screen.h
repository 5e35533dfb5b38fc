#pragma once

#include "support/testing.h"

#include <QStringList>
#include <QWidget>

#include <stdexcept>

namespace velmora::test {

/// Handles all that is pending: refreshes, layout, painting and deletions.
void settle();

/// Shows a widget as the active window and works it as a user would, through mouse and keyboard events.
///
/// A widget is known by its identifier, its accessibility label or its title. Only what is shown can be found, and
/// only inside the sheet while one is up. Asking for what is not there throws, which fails the test.
class Screen {
public:
    explicit Screen(QWidget& window, QSize size = {});

    bool shows(const QString& name) const { return !findAll(name).isEmpty(); }
    bool enabled(const QString& name) const { return find(name).isEnabled(); }
    bool checked(const QString& name) const;
    /// The title of a button, or what a text, a field or a picker shows.
    QString textOf(const QString& name) const;
    /// Of all texts and titles, in the order of the layout.
    QStringList texts() const;

    template <class Kind = QWidget>
    Kind& find(const QString& name) const {
        for (QWidget* widget : findAll(name))
            if (auto* match = dynamic_cast<Kind*>(widget))
                return *match;
        throw missing(name);
    }

    /// Controls come before mere texts.
    QWidgetList findAll(const QString& name) const;

    void click(const QString& name, Qt::KeyboardModifiers modifiers = {}) const;
    /// Replaces what the field holds, key by key.
    void type(const QString& name, const QString& text) const;
    /// Goes to whatever has the focus.
    void press(QKeyCombination keys) const;
    /// Takes an option of a picker, or an entry of a button's menu.
    void choose(const QString& name, const QString& option) const;
    /// The entries of a button's menu; a disabled one stands in parentheses.
    QStringList menuOf(const QString& name) const;
    /// Scrolls until the widget is in view, with its top as high as it can be.
    void scrollTo(const QString& name) const;
    /// Scrolls whatever holds the widget as far down as it goes.
    void scrollToEnd(const QString& name) const;

private:
    QWidgetList shownWidgets() const;
    std::runtime_error missing(const QString& name) const;

    QWidget& window_;
};

} // namespace velmora::test
