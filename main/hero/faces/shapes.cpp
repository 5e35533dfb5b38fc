/*
 * Builds the shared colours and outlines and paints content into them. paintCard makes the
 * silhouette, has paintClipped fill it with a gradient and the caller's content, then strokes the
 * same path on top. paintClipped renders into a separate image and fills the shape with that image
 * as its brush.
 */
#include "hero/faces/shapes.h"

#include <QPainter>

namespace velmora::faces {

QColor rgb(float red, float green, float blue) {
    return QColor::fromRgbF(red, green, blue);
}

QColor grey(float level) {
    return rgb(level, level, level);
}

QColor white(float opacity) {
    return QColor::fromRgbF(1, 1, 1, opacity);
}

// Runs clockwise from just after the top left corner. The top and right sides need at least 27,
// the 9 of a round corner plus the 18 of the cut, or the points on them would pass each other.
QPainterPath CardOutline::path(const QRectF& rect) {
    constexpr double round = 9;
    constexpr double cut = 18;

    QPainterPath path({rect.left() + round, rect.top()});
    path.lineTo(rect.right() - cut, rect.top());
    path.lineTo(rect.right(), rect.top() + cut);
    path.lineTo(rect.right(), rect.bottom() - round);
    path.quadTo(rect.bottomRight(), {rect.right() - round, rect.bottom()});
    path.lineTo(rect.left() + round, rect.bottom());
    path.quadTo(rect.bottomLeft(), {rect.left(), rect.bottom() - round});
    path.lineTo(rect.left(), rect.top() + round);
    path.quadTo(rect.topLeft(), {rect.left() + round, rect.top()});
    path.closeSubpath();
    return path;
}

QPainterPath continuousRoundedRect(const QRectF& rect, double radius) {
    // The bend begins earlier than a circle's, and the handles bring its middle back onto that circle.
    const double bend = 1.5 * radius;
    // For a radius of 10 the bend is 15 and the handle 2.8, so the middle of the curve lies (15 +
    // 3 * 2.8) / 8 = 2.93 from each side, as on a circle. Two bends share a side, which must
    // therefore be at least three radii long.
    const double handle = 0.28 * radius;

    QPainterPath path({rect.left() + bend, rect.top()});
    const auto turnAt = [&](QPointF corner, QPointF in, QPointF out) {
        path.lineTo(corner - in * bend);
        path.cubicTo(corner - in * handle, corner + out * handle, corner + out * bend);
    };
    turnAt(rect.topRight(), {1, 0}, {0, 1});
    turnAt(rect.bottomRight(), {0, 1}, {-1, 0});
    turnAt(rect.bottomLeft(), {-1, 0}, {0, -1});
    turnAt(rect.topLeft(), {0, -1}, {1, 0});
    path.closeSubpath();
    return path;
}

void paintClipped(QPainter& painter, const QPainterPath& shape, const QRectF& frame, const Painting& content) {
    QImage layer(painter.device()->width(), painter.device()->height(), QImage::Format_ARGB32_Premultiplied);
    layer.fill(Qt::transparent);
    QPainter layerPainter(&layer);
    layerPainter.setRenderHints(painter.renderHints());
    layerPainter.setTransform(painter.transform());
    content(layerPainter, frame);
    layerPainter.end();

    QBrush brush(layer);
    // The painter's transform also applies to brushes. Its inverse cancels that, so each pixel of
    // the layer, painted under the same transform, lands on the same pixel of the device.
    brush.setTransform(painter.transform().inverted());
    painter.fillPath(shape, brush);
}

void paintCard(QPainter& painter, const QRectF& frame, const QColor& lit, const QColor& shaded,
               const Painting& content) {
    QLinearGradient plastic(frame.topLeft(), frame.bottomRight());
    plastic.setStops({{0, lit}, {1, shaded}});
    const QPainterPath outline = CardOutline::path(frame);
    paintClipped(painter, outline, frame, [&](QPainter& card, const QRectF&) {
        card.fillRect(frame, plastic);
        content(card, frame);
    });
    // Stroked after the clipping, because half the pen's width falls outside the outline and would
    // be cut off.
    QPen pen(white(0.18), 1, Qt::SolidLine, Qt::FlatCap, Qt::SvgMiterJoin);
    pen.setMiterLimit(10);
    painter.strokePath(outline, pen);
}

} // namespace velmora::faces
