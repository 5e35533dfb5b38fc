#pragma once

#include <QRect>

namespace velmora {

/// Where the top left corner of a panel of `size` goes: beside the tray icon, on the side that faces the desktop, and
/// always on the screen. With an empty `icon` it goes to the top right. `usable` is the screen less the desktop's bars.
QPoint panelPosition(QSize size, const QRect& icon, const QRect& usable);

} // namespace velmora
