#pragma once

#include "hero/faces/lettering.h"

namespace velmora::faces {

/// A leading-aligned column that is filled from both ends; what stays free between them is its flexible space.
class Column {
public:
    enum End { top, bottom };

    Column(QPainter& painter, const QRectF& frame, double gap) : painter_(painter), free_(frame), gap_(gap) {}

    double width() const { return free_.width(); }

    /// The height of the tallest thing that still fits beside the flexible space.
    double room() const { return free_.height() - gap_; }

    /// Claims the next `height` points at that end.
    QRectF take(End end, double height);

    /// Cuts the line at its end if it is wider than the column.
    void add(End end, const Line& line);

    /// A number with its unit `gap` after it on the same baseline. The number shrinks, by up to half, to make room.
    void addFigure(End end, const Line& number, double gap, const Line& unit);

private:
    QPainter& painter_;
    QRectF free_;
    double gap_;
};

} // namespace velmora::faces
