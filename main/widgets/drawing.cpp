/*
 * Draws the filled and outlined rounded boxes that controls consist of. The methods of `Canvas`
 * resolve a colour against its widget and hand over to the free functions, which work on any
 * painter with a plain colour.
 */
#include "widgets/drawing.h"

#include <QPainterPath>
#include <QWidget>

#include <algorithm>

namespace velmora {
namespace {

QPainterPath rounded(const QRectF& box, double radius) {
    // Cut to half the shorter side: a 10 by 6 box asked for radius 7 gets 3. An outline of radius
    // 0 and width 1 asks for -0.5 and gets 0.
    radius = std::max(0.0, std::min({radius, box.width() / 2, box.height() / 2}));
    QPainterPath path;
    path.addRoundedRect(box, radius, radius);
    return path;
}

} // namespace

Canvas::Canvas(QWidget& widget) : QPainter(&widget), widget_(widget) {
    setRenderHints(Antialiasing | SmoothPixmapTransform);
    if (!widget.isEnabled())
        setOpacity(0.55);
}

void Canvas::fill(const QRectF& box, double radius, const Color& color) {
    fillRounded(*this, box, radius, color.in(widget_));
}

void Canvas::outline(const QRectF& box, double radius, const Color& color, double width) {
    outlineRounded(*this, box, radius, color.in(widget_), width);
}

// The order matters: the shade must cover the face, and the border must stay on top of both.
void Canvas::bezel(const QRectF& box, bool pressed) {
    fill(box, controlRadius, UIStyle::control);
    highlight(box, controlRadius, pressed);
    outline(box, controlRadius, UIStyle::controlBorder);
}

void Canvas::highlight(const QRectF& box, double radius, bool pressed) {
    if (widget_.isEnabled() && (pressed || widget_.underMouse()))
        fill(box, radius, UIStyle::primary.opacity(pressed ? 0.12F : 0.05F));
}

void Canvas::focusRing(const QRectF& box, double radius) {
    if (showsFocus(widget_))
        outline(box, radius, UIStyle::accent, 2);
}

void fillRounded(QPainter& painter, const QRectF& box, double radius, const QColor& color) {
    if (color.alpha() == 0)
        return;
    painter.setRenderHint(QPainter::Antialiasing);
    if (radius > 0)
        painter.fillPath(rounded(box, radius), color);
    else
        painter.fillRect(box, color);
}

void outlineRounded(QPainter& painter, const QRectF& box, double radius, const QColor& color, double width) {
    if (color.alpha() == 0)
        return;
    // A stroke is centred on its path, so the path moves in by half the width. For radius 7 and
    // width 2 it runs 1 inside with radius 6, and the outer edge comes out at 7.
    const double half = width / 2;
    painter.setRenderHint(QPainter::Antialiasing);
    painter.strokePath(rounded(box.adjusted(half, half, -half, -half), radius - half), QPen(color, width));
}

bool showsFocus(const QWidget& widget) {
    // Qt keeps this attribute on the window, not on the focused widget.
    return widget.hasFocus() && widget.window()->testAttribute(Qt::WA_KeyboardFocusChange);
}

} // namespace velmora
