#pragma once

#include "menubar/panel/glass.h"
#include "widgets/kit.h"

// The panel's own buttons and its text field.

namespace velmora {

/// A capsule button that always keeps its natural size.
class Pill final : public Fluent<Pill, QAbstractButton> {
public:
    Pill(Live<QString> title, Action action);

    /// Filled with blue: the step that the panel suggests.
    Pill& primary(Live<bool> primary = true);
    Pill& shortcut(QKeyCombination keys);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool primary_ = false;
};

Pill& pill(Live<QString> title, Action action);

/// A symbol on a disc. `help` is its tooltip and its accessibility label.
class RoundButton final : public Fluent<RoundButton, QAbstractButton> {
public:
    RoundButton(Symbol symbol, const QString& help, Action action);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    const Symbol symbol_;
};

/// A button that is nothing but its title, in blue.
Button& textButton(Live<QString> title, int size, Action action);

class Field final : public TextField {
public:
    Field(const QString& placeholder, Binding<QString> text);

protected:
    void paintFrame() override;
};

/// Shows the problem that `error` holds, and takes no room without one.
Text& errorLine(const Published<std::optional<QString>>& error);

} // namespace velmora
