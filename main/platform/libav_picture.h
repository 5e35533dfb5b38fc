#pragma once

#include <QImage>

struct AVFrame;

// For the sources of this folder only.

namespace velmora {

/// A decoded frame as it is meant to be seen: with square pixels, turned by `degrees` clockwise, and shrunk to fit
/// into `bounds`. Scales and converts in one pass, so the cost of a full-size copy is never paid. Null on failure.
QImage framePicture(const AVFrame& frame, int degrees, QSize bounds);

} // namespace velmora
