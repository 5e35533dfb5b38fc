#pragma once

#include "platform/path.h"

#include <QColor>
#include <QSize>

#include <string>
#include <vector>

// Small but real media files. Each function makes the folders above its file and returns the file's path. An empty
// text leaves its tag out.

namespace velmora::test {

struct Photo {
    /// As in "2024:05:01 10:20:30".
    std::string captured;
    std::string model;
    QSize size{64, 48};
    QColor colour = Qt::darkCyan;
    /// As EXIF counts: 1 is upright, and 6 wants a quarter turn clockwise.
    int orientation = 1;
};

/// A JPEG of one colour with EXIF tags. No two are the same, byte for byte.
Path writePhoto(const Path& path, const Photo& photo = {});

/// The same tags in the TIFF structure of a raw file, without a picture. They begin `offset` bytes into it.
Path writeRawPhoto(const Path& path, const Photo& photo, int offset = 8);

struct Movie {
    /// As in "2024-05-01T10:20:30Z".
    std::string created;
    std::string model;
    double seconds = 1;
    QSize size{160, 90};
    bool sound = false;
    /// Further output options for FFmpeg.
    std::vector<std::string> options;
};

/// An H.264 test picture at 25 frames a second in an MP4 container, whatever the extension, made by FFmpeg. No two are
/// the same, byte for byte.
Path writeMovie(const Path& path, const Movie& movie = {});

} // namespace velmora::test
