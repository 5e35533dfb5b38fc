#pragma once

class QRegion;
class QWindow;

namespace velmora {

/// Asks the compositor to blur what lies behind `region` of a window that has been created. False where the desktop
/// has no such service. Main thread only.
bool blurBehind(QWindow& window, const QRegion& region);

} // namespace velmora
