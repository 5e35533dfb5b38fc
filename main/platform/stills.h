#pragma once

#include "platform/path.h"

#include <QImage>

// Small upright pictures of media files. They block, so they are not for the main thread. A file that cannot be read
// or decoded gives a null image, and no picture is ever enlarged.

namespace velmora {

/// Of a JPEG, PNG, HEIC or raw photo, whatever its extension says. Made from the photo itself, never from a preview
/// that the camera embedded.
QImage photoStill(const Path& file, int longestSide);

/// The frame of a video that shows at `seconds`, or one near it, fitted into `bounds`.
QImage videoStill(const Path& file, double seconds, QSize bounds);

/// `size` shrunk until it fits into `bounds`, in its own proportions.
inline QSize shrunkToFit(QSize size, QSize bounds) {
    return size.boundedTo(bounds) == size ? size : size.scaled(bounds, Qt::KeepAspectRatio).expandedTo({1, 1});
}

} // namespace velmora
