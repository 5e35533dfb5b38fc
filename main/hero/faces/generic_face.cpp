/*
 * Draws the face of a card that has no branded label: texts on the left and a yellow strip with
 * sideways lettering on the right. genericFace divides the frame at the strip's left edge. The
 * texts then fill a column from both ends, so the order of the calls decides what stands
 * outermost.
 */
#include "hero/card_hero.h"
#include "hero/faces/column.h"
#include "hero/faces/shapes.h"

#include <QPainter>

namespace velmora {

using namespace faces;

namespace {

constexpr QColor yellow(242, 194, 0);

void addKindTag(QPainter& painter, Column& column, const QString& kind) {
    constexpr QPointF padding(4, 1.5);
    const Line text = Line(kind.toUpper(), {6.5, Weight::bold, yellow}).fitted(column.width() - 2 * padding.x());
    QRectF tag = column.take(Column::top, text.height() + 2 * padding.y());
    // The column hands out its full width; the tag is narrowed to its text plus the padding on
    // both sides.
    tag.setWidth(text.width() + 2 * padding.x());
    text.draw(painter, tag.topLeft() + padding);
    painter.strokePath(continuousRoundedRect(tag, 2), QPen(yellow, 0.8));
}

void paintTexts(QPainter& painter, const QRectF& frame, const CardArt& art, std::int64_t files) {
    Column column(painter, frame, 3);
    column.addFigure(Column::top, {QString::number(files), {26, Weight::heavy, white(), Design::rounded}}, 3,
                     {"NEW", {7, Weight::heavy}});
    addKindTag(painter, column, art.kind);

    // Claims at the bottom stack upwards: capacity is lowest, the caption is above it and the name
    // above that.
    column.add(Column::bottom, {art.capacity, {12, Weight::heavy, white(), Design::rounded}});
    column.add(Column::bottom, {"CAMERA CARD", {6, Weight::semibold, white(0.7)}});
    const std::vector<Line> name = Line(art.name, {13, Weight::bold}).fittedInTwo(column.width(), 0.6);
    // Both lines of a name have the same size, so the first one's height serves for each. The
    // inner column has no gap, which lets them fill the claimed space exactly.
    Column nameLines(painter, column.take(Column::bottom, name.front().height() * std::ssize(name)), 0);
    for (const Line& line : name)
        nameLines.add(Column::top, line);
}

void paintStrip(QPainter& painter, const QRectF& strip, const CardArt& art) {
    painter.fillRect(strip, yellow);
    // The strip is never left without a text merely because the camera is unknown; the capacity
    // takes its place.
    const Line text(art.camera.isEmpty() ? art.capacity : art.camera, {13, Weight::black, Qt::black});
    text.drawCentred(painter, strip.center(), 90);
}

} // namespace

void CardHero::genericFace(QPainter& painter, const QRectF& frame) const {
    paintCard(painter, frame, grey(0.2), grey(0.09), [&](QPainter& card, const QRectF&) {
        QRectF strip = frame.adjusted(0, 22, -7, -8);
        // On a card 124 wide the strip runs from 93 to 117, which leaves the texts 83 points from
        // 10 to 93.
        strip.setLeft(strip.right() - 24);
        QRectF texts = frame.adjusted(10, 10, 0, -10);
        texts.setRight(strip.left());
        paintTexts(card, texts, art, files);
        paintStrip(card, strip, art);
    });
}

} // namespace velmora
