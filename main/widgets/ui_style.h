#pragma once

#include <QColor>
#include <QPalette>

#include <optional>

class QWidget;

namespace velmora {

/// A fixed colour, or one that is looked up at each painting and so follows the widget's light or dark palette.
class Color {
public:
    enum class Role {
        surface,
        secondarySurface,
        accent,
        onAccent,
        primary,
        secondary,
        separator,
        control,
        controlBorder,
        green,
        orange,
        red
    };

    constexpr Color(Role role) : role_(role) {}
    constexpr Color(const QColor& fixed) : fixed_(fixed) {}

    constexpr Color opacity(float factor) const {
        Color faded = *this;
        faded.opacity_ *= factor;
        return faded;
    }

    QColor in(const QPalette& palette) const;
    QColor in(const QWidget& widget) const;

    bool operator==(const Color&) const = default;

private:
    std::optional<Role> role_;
    QColor fixed_;
    float opacity_ = 1;
};

namespace UIStyle {

inline constexpr int gap = 12;
inline constexpr int section = 24;
inline constexpr int inset = 28;

/// Behind windows and sheets.
inline constexpr Color surface = Color::Role::surface;
/// Behind rows, tiles and fields.
inline constexpr Color secondarySurface = Color::Role::secondarySurface;
inline constexpr Color accent = Color::Role::accent;
/// Legible on `accent`.
inline constexpr Color onAccent = Color::Role::onAccent;
/// The two colours of text.
inline constexpr Color primary = Color::Role::primary;
inline constexpr Color secondary = Color::Role::secondary;
inline constexpr Color separator = Color::Role::separator;
inline constexpr Color control = Color::Role::control;
inline constexpr Color controlBorder = Color::Role::controlBorder;
inline constexpr Color green = Color::Role::green;
inline constexpr Color orange = Color::Role::orange;
inline constexpr Color red = Color::Role::red;
inline constexpr Color white = QColor(255, 255, 255);
inline constexpr Color black = QColor(0, 0, 0);
inline constexpr Color clear = QColor(0, 0, 0, 0);

} // namespace UIStyle

enum class Appearance { light, dark };

Appearance appearanceOf(const QPalette& palette);

/// The application's colours. Set on a widget, it fixes the appearance of all that lies inside.
QPalette designedPalette(Appearance appearance, std::optional<QColor> accent = {});

} // namespace velmora
