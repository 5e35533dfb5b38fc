/*
 * Renders the face of a card or drone as a still image with a transparent background. faceImage
 * scales the painter once, so all face code below it works in points, and face picks the drawing
 * by the style of the art. The branded cards share one plastic body with a clipped recess and
 * differ only in the label painted into it. The drone face stacks a picture and a caption and
 * centres them as one block.
 */
#include "hero/card_hero.h"

#include "hero/faces/lettering.h"
#include "hero/faces/shapes.h"

#include <QPainter>

namespace velmora {

using namespace faces;

namespace {

constexpr double pixelsPerPoint = 5;

QString newFilesLine(std::int64_t files, const QString& detail) {
    // 294 files with "FX3" give "294 new · FX3", and without a detail just "294 new".
    return QString::number(files) + (detail.isEmpty() ? QString(" new") : " new · " + detail);
}

/// Sets a label into the plastic body of a card.
void body(QPainter& painter, const QRectF& frame, const Painting& label) {
    paintCard(painter, frame, grey(0.24), grey(0.13), [&](QPainter& card, const QRectF&) {
        // On a card of 124 by 158 points this leaves a label of 110 by 130.
        const QRectF recess = frame.adjusted(7, 15, -7, -13);
        paintClipped(card, continuousRoundedRect(recess, 5), recess, label);
    });
}

} // namespace

QImage CardHero::faceImage() const {
    const QSizeF size = art.style() == CardArt::Style::drone ? droneSize : cardSize;
    // A card of 124 by 158 points becomes 620 by 790 pixels, a drone 950 by 600.
    QImage image((size * pixelsPerPoint).toSize(), QImage::Format_ARGB32_Premultiplied);
    if (image.isNull())
        return {};
    // A new QImage holds arbitrary memory, so it must be cleared before anything is drawn over it.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(pixelsPerPoint, pixelsPerPoint);
    face(painter, {{0, 0}, size});
    painter.end();
    return image;
}

QString CardHero::whatsOnIt() const {
    return newFilesLine(files, art.camera);
}

void CardHero::face(QPainter& painter, const QRectF& frame) const {
    switch (const CardArt::Style style = art.style()) {
    case CardArt::Style::generic:
        return genericFace(painter, frame);
    case CardArt::Style::lexarSilver:
        return body(painter, frame, [&](QPainter& label, const QRectF& recess) { lexarLabel(label, recess); });
    case CardArt::Style::sandiskGold:
    case CardArt::Style::sandiskV90:
        return body(painter, frame, [&](QPainter& label, const QRectF& recess) {
            sandiskLabel(label, recess, style == CardArt::Style::sandiskV90);
        });
    case CardArt::Style::drone:
        return droneFace(painter, frame);
    }
}

void CardHero::droneFace(QPainter& painter, const QRectF& frame) const {
    const Line caption =
        Line(newFilesLine(files, art.capacity), {9, Weight::semibold, white(0.85)}).fitted(frame.width());
    const QImage* picture = CardArt::dronePicture();
    // Without a picture both the gap and the picture's size are zero, which leaves the caption
    // alone in the centre.
    const double gap = picture ? 6 : 0;
    const QSizeF room(frame.width(), frame.height() - gap - caption.height());
    const QSizeF size = picture ? QSizeF(picture->size()).scaled(room, Qt::KeepAspectRatio) : QSizeF(0, 0);

    // In a frame 120 high, a picture of 100, the gap of 6 and a caption of 11 make 117, so the
    // block starts 1.5 below the top.
    const double top = frame.center().y() - (size.height() + gap + caption.height()) / 2;
    if (picture) {
        // The painter's own scaling skips pixels when it reduces.
        const QImage fitted =
            picture->scaled((size * pixelsPerPoint).toSize(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        painter.drawImage(QRectF({frame.center().x() - size.width() / 2, top}, size), fitted);
    }
    caption.draw(painter, {frame.center().x() - caption.width() / 2, top + size.height() + gap});
}

} // namespace velmora
