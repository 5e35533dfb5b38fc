#pragma once

#include "platform/path.h"

#include <QImage>

#include <string>
#include <vector>

// Pictures and videos of a pattern that tells which way up it is and, in a video, when it was taken.

namespace velmora::test {

/// Red in the top left quarter, and grey elsewhere.
QImage testCard(QSize size);

/// The colours of a picture's quarters in reading order, as letters: "R..." is the upright test card. R, G and B are
/// those colours, a dot is grey, and a question mark anything else.
std::string quarters(const QImage& picture);

/// A PNG or JPEG of the test card, by its extension. The folders are made.
Path writeTestCard(const Path& file, QSize size = {160, 90});

/// Three seconds of the test card with a silent sound track. Its marked quarter is red, then green, then blue, for a
/// second each. `options` go to FFmpeg's output.
Path writeTestCardVideo(const Path& file, const std::vector<std::string>& options = {});

/// A copy of a video that asks to be shown turned a quarter anticlockwise.
Path writeTurnedCopy(const Path& video, const Path& file);

} // namespace velmora::test
