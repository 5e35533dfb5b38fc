#include "interface/preview/picture_box.h"

#include <QPainter>
#include <QPainterPath>

namespace velmora {
namespace {

constexpr double radius = 8;

/// A picture that all but fills the box does fill it, rather than leave a dark hairline along one side.
QSize sizeWithin(QSize picture, QSize room) {
    const QSize fitting = picture.scaled(room, Qt::KeepAspectRatio).expandedTo({1, 1});
    const QSize left = room - fitting;
    return left.width() + left.height() <= 3 ? room : fitting;
}

} // namespace

PictureBox::PictureBox(float shade, const Elements& items) : Stack(Axis::depth, {}, items) {
    background(UIStyle::black.opacity(shade), radius).expanding();
}

void PictureBox::setPicture(const QImage& picture) {
    if (picture.cacheKey() == picture_.cacheKey())
        return;
    picture_ = picture;
    fitted_ = {};
    update();
}

void PictureBox::paintEvent(QPaintEvent* event) {
    Stack::paintEvent(event);
    if (picture_.isNull())
        return;
    if (const QSize size = sizeWithin(picture_.size(), room()); fitted_.size() != size)
        fitted_ = picture_.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    const double scale = devicePixelRatioF();
    const QSize bars = (room() - fitted_.size()) / 2;
    const QPoint corner = contentsRect().topLeft() * scale + QPoint(bars.width(), bars.height());

    // Filled with the picture rather than clipped, because a clip has jagged corners.
    QPainterPath outline;
    outline.addRoundedRect(QRect({}, size() * scale), radius * scale, radius * scale);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(1 / scale, 1 / scale);
    painter.setClipRect(QRect(corner, fitted_.size()));
    painter.setBrushOrigin(corner);
    painter.fillPath(outline, fitted_);
}

} // namespace velmora
