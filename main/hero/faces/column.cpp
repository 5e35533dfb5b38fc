/*
 * Lays out a column by cutting claimed pieces, each with its gap, off the top or bottom of the
 * free rectangle.
 */
#include "hero/faces/column.h"

namespace velmora::faces {

QRectF Column::take(End end, double height) {
    // With 0 to 100 free and a gap of 3, taking 20 at the top gives 0 to 20 and leaves 23 to 100.
    const QRectF place(free_.left(), end == top ? free_.top() : free_.bottom() - height, width(), height);
    if (end == top)
        free_.setTop(place.bottom() + gap_);
    else
        free_.setBottom(place.top() - gap_);
    return place;
}

void Column::add(End end, const Line& line) {
    line.fitted(width()).draw(painter_, take(end, line.height()).topLeft());
}

void Column::addFigure(End end, const Line& number, double gap, const Line& unit) {
    // The unit is limited to half the width first, so that the number has a known rest to shrink
    // into.
    const Line shownUnit = unit.fitted(width() / 2);
    const Line shownNumber = number.fitted(width() - gap - shownUnit.width(), 0.5, room());
    const QPointF origin = take(end, shownNumber.height()).topLeft();
    shownNumber.draw(painter_, origin);
    // The difference of the ascents lowers the smaller unit onto the number's baseline.
    shownUnit.draw(painter_, origin + QPointF(shownNumber.width() + gap, shownNumber.ascent() - shownUnit.ascent()));
}

} // namespace velmora::faces
