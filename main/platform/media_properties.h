#pragma once

#include "platform/dates.h"
#include "platform/path.h"

#include <QString>

#include <optional>

// What photos and containers store about themselves. Any thread. Nothing here throws, whatever the file holds, or
// writes to standard error. A text is empty where the file says nothing.

namespace velmora {

struct PhotoProperties {
    /// As the camera wrote it, without a time zone.
    QString captureDate;
    QString model;
};

/// None unless the file is a picture of a known format. No pixel is decoded.
std::optional<PhotoProperties> photoProperties(const Path& file);

struct ContainerProperties {
    /// Seconds; 0 where it is unknown.
    double duration = 0;
    QString creationDate;
};

/// Of a video or sound file. Gives up after `limit`.
ContainerProperties containerProperties(const Path& file, Seconds limit);

} // namespace velmora
