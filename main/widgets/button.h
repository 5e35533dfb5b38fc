#pragma once

#include "widgets/menu.h"
#include "widgets/stack.h"
#include "widgets/text.h"

#include <QAbstractButton>
#include <QEvent>

namespace velmora {

void performOnClick(QAbstractButton& button, Action action);

/// The keys press the button while it is shown, enabled and not under a sheet. Return also stands for Enter.
void clickOnKeys(QAbstractButton& button, QKeyCombination keys);

/// A button whose face is a layout expression. It takes the focus from the keyboard only, so a click leaves the cursor
/// in the field being typed in.
template <class Self, class Base = QAbstractButton>
class Pressable : public Fluent<Self, Base> {
public:
    QSize sizeHint() const override { return face_.sizeHint(); }
    QSize minimumSizeHint() const override { return face_.minimumSizeHint(); }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override { return heightAt(face_, width); }

protected:
    explicit Pressable(Stack& face) : face_(face) {
        face.setParent(this);
        face.setAttribute(Qt::WA_TransparentForMouseEvents);
        this->setAttribute(Qt::WA_Hover);
        this->setFocusPolicy(Qt::TabFocus);
    }

    Stack& face() const { return face_; }

    bool event(QEvent* event) override {
        if (event->type() == QEvent::LayoutRequest)
            relayoutAround(*this);
        else if (event->type() == QEvent::Resize)
            face_.setGeometry(this->rect());
        return Base::event(event);
    }

    bool hitButton(const QPoint& point) const override { return this->rect().contains(point); }

private:
    Stack& face_;
};

/// A push button with a title, a symbol or both. Bordered unless it is told otherwise.
class Button : public Pressable<Button> {
public:
    Button(Live<QString> title, Action action);

    /// Filled with the accent colour.
    Button& prominent(Live<bool> prominent = true);
    /// Shaded only under the pointer.
    Button& borderless();
    /// Nothing but its title: in the accent colour, or in `color`.
    Button& link() { return plain(UIStyle::accent); }
    Button& plain(Color color = UIStyle::primary);
    Button& large();
    Button& small();
    Button& symbol(Live<Symbol> symbol);
    /// Follows the title, as on a button that opens something.
    Button& trailingSymbol(Symbol symbol);
    Button& color(Color color);
    /// As `clickOnKeys`.
    Button& shortcut(QKeyCombination keys);

    /// For what the settings above do not cover.
    Text& title() { return title_; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    enum class Look { bordered, borderless, plain };

    Button(Text& title, Action action);
    void restyle();

    Text& title_;
    Stack& label_;
    Look look_ = Look::bordered;
    Color color_ = UIStyle::primary;
    bool prominent_ = false;
    int height_;
};

Button& button(Live<QString> title, Action action);

/// Borderless, and without a title: `label` is for those who cannot see the symbol.
Button& symbolButton(Live<Symbol> symbol, Live<QString> label, Action action);

/// Opens a menu of what `entries` gives at that moment.
Button& menuButton(Live<QString> title, std::function<std::vector<MenuEntry>()> entries);

/// A whole row or tile that can be pressed. It is as wide as it is allowed to be.
class TileButton : public Pressable<TileButton> {
public:
    TileButton(Stack& face, Action action, double radius);

protected:
    void paintEvent(QPaintEvent*) override {}
};

TileButton& tileButton(Stack& face, Action action, double radius = 8);

/// A title that opens and closes `content`. Closed content is not refreshed.
Stack& disclosure(Text& title, Element content, const Binding<bool>& open);
/// Starts closed and keeps its own state.
Stack& disclosure(Text& title, Element content);

} // namespace velmora
