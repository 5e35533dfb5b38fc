#pragma once

#include <QColor>
#include <QPainterPath>

#include <functional>

class QPainter;

// The colours and outlines that the card designs share.

namespace velmora::faces {

QColor rgb(float red, float green, float blue);
QColor grey(float level);
QColor white(float opacity = 1);

/// The silhouette of an SD card: three round corners and a cut one, the same size in any rectangle.
struct CardOutline {
    static QPainterPath path(const QRectF& rect);
};

/// Its corners bend gradually, where those of a plain rounded rectangle jump from straight to circular.
QPainterPath continuousRoundedRect(const QRectF& rect, double radius);

using Painting = std::function<void(QPainter& painter, const QRectF& frame)>;

/// Keeps what `content` paints within `shape`, with the smooth edge that a painter's own clip lacks.
void paintClipped(QPainter& painter, const QPainterPath& shape, const QRectF& frame, const Painting& content);

/// A card's silhouette, shaded diagonally from `lit` to `shaded`, with `content` on it and a faint outline over all.
void paintCard(QPainter& painter, const QRectF& frame, const QColor& lit, const QColor& shaded,
               const Painting& content);

} // namespace velmora::faces
