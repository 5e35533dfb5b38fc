/*
 * Paints a memory card label in one of two looks. A Variant record holds the colours, type and
 * inset, so the painting helpers need not know which look they serve. The background goes down
 * first, then the logo and handwriting bands are taken from the bottom up, and the heading gets
 * the height that is left.
 */
#include "hero/card_hero.h"
#include "hero/faces/column.h"
#include "hero/faces/shapes.h"

#include <QPainter>

namespace velmora {

using namespace faces;

namespace {

constexpr QColor red(235, 51, 36);

/// All in which the two labels differ.
struct Variant {
    QColor accent;
    QColor background;
    QColor maker;
    QColor rule;
    QString speed;
    Type number;
    Type unit;
    QColor band;
    double bandInset;
};

Variant goldVariant() {
    const QColor accent = rgb(0.8, 0.68, 0.42);
    return {.accent = accent,
            .background = grey(0.06),
            .maker = grey(0.75),
            .rule = accent,
            .speed = "200 MB/s  ·  SDXC  V30",
            .number = {34, Weight::heavy, red},
            .unit = {12, Weight::heavy, red},
            .band = grey(0.74),
            .bandInset = 5};
}

Variant v90Variant() {
    const QColor accent = rgb(0.98, 0.75, 0.1);
    return {.accent = accent,
            .background = rgb(0.07, 0.09, 0.13),
            .maker = accent,
            .rule = white(0.6),
            .speed = "300 MB/s R  ·  SDXC II  V90",
            .number = {26, Weight::light, red},
            .unit = {8, Weight::medium, red},
            .band = grey(0.9),
            .bandInset = 0};
}

void paintHeading(QPainter& painter, const QRectF& frame, const Variant& variant, const CardArt& art) {
    Column column(painter, frame, 1);
    column.add(Column::top, {"SanDisk", {7, Weight::medium, variant.maker}});
    column.add(Column::top, Line("Extreme PRO", {13.5, Weight::bold, variant.accent}).fitted(column.width(), 0.7));
    // The strip is 4.7 high, and trimming 2 from its top and bottom leaves a rule 0.7 thick with
    // space on either side.
    painter.fillRect(column.take(Column::top, 2 + 0.7 + 2).adjusted(0, 2, 0, -2), variant.rule);
    column.add(Column::top, Line(variant.speed, {6.5, Weight::semibold}).fitted(column.width(), 0.7));
    const auto [number, unit] = art.capacityParts();
    column.addFigure(Column::bottom, {number, variant.number}, 2, {unit, variant.unit});
}

void paintHandwriting(QPainter& painter, const QRectF& band, const QColor& paper, const QString& text) {
    constexpr double padding = 6;
    const Type ballpoint{10.5, Weight::bold, rgb(0.08, 0.1, 0.3), Design::handwriting};
    const Line line = Line(text, ballpoint).fitted(band.width() - 2 * padding, 0.6);
    painter.fillRect(band, paper);
    // The centre is set half the line's width past the padding, so the text starts 6 from the
    // band's left edge, whatever its length, and is centred only vertically.
    line.drawCentred(painter, {band.left() + padding + line.width() / 2, band.center().y()});
}

void paintLogo(QPainter& painter, const QRectF& band) {
    painter.fillRect(band, red);
    Line("SanDisk", {15, Weight::bold, white(), Design::serif}).drawCentred(painter, band.center());
}

} // namespace

void CardHero::sandiskLabel(QPainter& painter, const QRectF& frame, bool v90) const {
    const Variant variant = v90 ? v90Variant() : goldVariant();
    painter.fillRect(frame, variant.background);

    // The inset applies left, right and below but not above. At 5 the bands stand clear of the
    // card's edges, and at 0 they run to them.
    Column bands(painter, frame.adjusted(variant.bandInset, 0, -variant.bandInset, -variant.bandInset), 0);
    paintLogo(painter, bands.take(Column::bottom, 26));
    paintHandwriting(painter, bands.take(Column::bottom, 20), variant.band, whatsOnIt());

    // Goes back to the frame's full width, since the inset is for the bands alone. The height
    // already allows for it: in the gold look, a frame 200 high leaves 200 - 5 - 26 - 20 = 149.
    const QRectF heading(frame.topLeft(), QSizeF(frame.width(), bands.room()));
    paintHeading(painter, heading.adjusted(7, 6, -7, -2), variant, art);
}

} // namespace velmora
