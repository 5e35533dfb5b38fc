#pragma once

#include "widgets/ui_style.h"

#include <QPainter>

// The shapes that controls are made of.

namespace velmora {

inline constexpr int controlHeight = 28;
inline constexpr int largeControlHeight = 34;
inline constexpr int smallControlHeight = 24;
inline constexpr double controlRadius = 7;

/// Paints on a widget: smoothly, in the colours of its palette, and faded while it is disabled.
class Canvas : public QPainter {
public:
    explicit Canvas(QWidget& widget);

    void fill(const QRectF& box, double radius, const Color& color);
    /// The line lies inside `box`.
    void outline(const QRectF& box, double radius, const Color& color, double width = 1);
    /// The raised face of a button or a picker.
    void bezel(const QRectF& box, bool pressed);
    /// The shade of a control under the pointer.
    void highlight(const QRectF& box, double radius, bool pressed);
    /// Draws nothing unless the widget has the focus and the user is moving it by keyboard.
    void focusRing(const QRectF& box, double radius);

private:
    QWidget& widget_;
};

void fillRounded(QPainter& painter, const QRectF& box, double radius, const QColor& color);
void outlineRounded(QPainter& painter, const QRectF& box, double radius, const QColor& color, double width = 1);

bool showsFocus(const QWidget& widget);

} // namespace velmora
