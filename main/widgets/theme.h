#pragma once

namespace velmora {

/// Gives the application its font and its look, light or dark as the desktop is from moment to moment. Call it once
/// the `QApplication` exists and before any widget does.
void installTheme();

} // namespace velmora
