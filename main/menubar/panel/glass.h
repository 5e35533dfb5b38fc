#pragma once

#include "widgets/stack.h"

class QPainter;

// The panel's colours and surfaces. It is dark whatever the desktop is.

namespace velmora {

inline constexpr QColor popBlue(10, 133, 255);
inline constexpr QColor popGreen(51, 214, 77);
inline constexpr QColor popWarning(255, 128, 115);

inline constexpr double panelRadius = 16;

constexpr Color white(float opacity) {
    return UIStyle::white.opacity(opacity);
}

/// Makes the kit's own controls look at home in the panel.
QPalette panelPalette();

/// Lays `content` on a faint rounded card.
Stack& glassCard(Stack& content, double radius = 14);

/// The panel's surface: translucent where the desktop blurs what is behind it, else solid.
void paintGlassBackground(QPainter& painter, const QRectF& box, bool blurred);

/// What the translucent surface looks like over a colourful desktop, for pictures made off the screen.
void paintPreviewGlass(QPainter& painter, const QRectF& box);

/// Fills a circle whose edge is softened over `blur` to either side.
void paintSoftCircle(QPainter& painter, QPointF centre, double radius, double blur, const QColor& color);

} // namespace velmora
