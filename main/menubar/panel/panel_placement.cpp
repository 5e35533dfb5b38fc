#include "menubar/panel/panel_placement.h"

#include <algorithm>

namespace velmora {
namespace {

constexpr int margin = 8;

QPoint besideIcon(QSize size, const QRect& icon, const QRect& usable) {
    const QRect clear = icon.marginsAdded({margin, margin, margin, margin});
    const int above = clear.top() - size.height();
    const int below = clear.bottom() + 1;
    const int left = clear.left() - size.width();
    const int right = clear.right() + 1;
    const QPoint centre = icon.center();

    // The bar that holds the icon lies along the nearest edge of the screen.
    const int toTopOrBottom = std::min(centre.y() - usable.top(), usable.bottom() - centre.y());
    const int toSide = std::min(centre.x() - usable.left(), usable.right() - centre.x());
    if (toSide < toTopOrBottom)
        return {centre.x() < usable.center().x() ? right : left, centre.y() - size.height() / 2};
    return {centre.x() - size.width() / 2, centre.y() < usable.center().y() ? below : above};
}

/// A panel too large for the screen keeps its top left corner in view.
QPoint keptWithin(QPoint position, QSize size, const QRect& area) {
    return {std::max(area.left(), std::min(position.x(), area.right() + 1 - size.width())),
        std::max(area.top(), std::min(position.y(), area.bottom() + 1 - size.height()))};
}

} // namespace

QPoint panelPosition(QSize size, const QRect& icon, const QRect& usable) {
    const QPoint wanted = icon.isEmpty() ? usable.topRight() : besideIcon(size, icon, usable);
    return keptWithin(wanted, size, usable.marginsRemoved({margin, margin, margin, margin}));
}

} // namespace velmora
