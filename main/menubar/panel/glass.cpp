#include "menubar/panel/glass.h"

#include "widgets/drawing.h"

#include <QPainterPath>

#include <cmath>
#include <numbers>

namespace velmora {

QPalette panelPalette() {
    QPalette palette = designedPalette(Appearance::dark, popBlue);
    palette.setColor(QPalette::WindowText, Qt::white);
    palette.setColor(QPalette::Text, Qt::white);
    palette.setColor(QPalette::PlaceholderText, white(0.45F).in(palette));
    palette.setColor(QPalette::Button, white(0.13F).in(palette));
    return palette;
}

Stack& glassCard(Stack& content, double radius) {
    return content.background(white(0.07F), radius).border(white(0.12F), 0.5);
}

void paintGlassBackground(QPainter& painter, const QRectF& box, bool blurred) {
    // Over a blurred desktop about a fifth shows through (205 of 255). Without blur the surface is
    // opaque, since sharp shapes behind it would disturb the text.
    const int alpha = blurred ? 205 : 255;
    QLinearGradient shade(box.topLeft(), box.bottomLeft());
    shade.setColorAt(0, QColor(43, 44, 53, alpha));
    shade.setColorAt(1, QColor(28, 29, 35, alpha));
    QPainterPath shape;
    shape.addRoundedRect(box, panelRadius, panelRadius);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillPath(shape, shade);
    // A dark line sets the panel off from a light desktop, and the light one inside it from a dark desktop.
    outlineRounded(painter, box, panelRadius, QColor(0, 0, 0, 150));
    // One pixel further in with a radius one smaller, the light line stays parallel to the dark
    // one around the corners.
    outlineRounded(painter, box.adjusted(1, 1, -1, -1), panelRadius - 1, QColor(255, 255, 255, 34));
}

void paintPreviewGlass(QPainter& painter, const QRectF& box) {
    QLinearGradient desktop(box.topLeft(), box.bottomRight());
    desktop.setColorAt(0, QColor::fromRgbF(0.2F, 0.38F, 0.62F));
    desktop.setColorAt(0.5, QColor::fromRgbF(0.5F, 0.3F, 0.55F));
    desktop.setColorAt(1, QColor::fromRgbF(0.9F, 0.55F, 0.35F));
    painter.fillRect(box, desktop);
    // A blur of radius 70 reaches about twice that far.
    const double blur = 140;
    paintSoftCircle(painter, box.center() + QPointF(110, 170), 130, blur, QColor::fromRgbF(0.95F, 0.8F, 0.5F));
    paintSoftCircle(painter, box.center() + QPointF(-130, -120), 120, blur, QColor::fromRgbF(0.15F, 0.6F, 0.7F));
    // The dark layer must come last, because it tints the gradient and both circles alike.
    painter.fillRect(box, QColor::fromRgbF(0.1F, 0.1F, 0.1F, 0.72F));
}

// `blur` must be above zero, as it is a divisor below.
void paintSoftCircle(QPainter& painter, QPointF centre, double radius, double blur, const QColor& color) {
    constexpr int steps = 24;
    const double reach = radius + blur;
    QRadialGradient fade(centre, reach);
    for (int step = 0; step <= steps; ++step) {
        const double place = static_cast<double>(step) / steps;
        // Runs from -1 inside the soft edge to 1 outside it. With radius 23 and blur 6 the reach
        // is 29: the centre clamps to -1 and full colour, distance 23 gives 0 and half, and 29
        // gives 1 and nothing.
        const double pastEdge = std::clamp((place * reach - radius) / blur, -1.0, 1.0);
        QColor faded = color;
        faded.setAlphaF(color.alphaF() * static_cast<float>(0.5 - 0.5 * std::sin(pastEdge * std::numbers::pi / 2)));
        fade.setColorAt(place, faded);
    }
    painter.fillRect(QRectF(centre - QPointF(reach, reach), QSizeF(2 * reach, 2 * reach)), fade);
}

} // namespace velmora
