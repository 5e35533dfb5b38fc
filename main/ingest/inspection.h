#pragma once

#include "ingest/shoot.h"
#include "ingest/tools.h"

#include <optional>

// What a media file says of itself. Any thread but the main one; nothing is written.

namespace velmora {

/// The two values of `MediaClip::dateSource`.
inline constexpr auto recordedMetadataSource = "Recorded metadata";
inline constexpr auto fileDateSource = "File date — check camera time";

/// Reads an RFC 3339 date-time, or one of the forms without a zone that cameras write, which count as local time.
std::optional<Time> parseMediaDate(const QString& text);

/// "FX3", "A7RV" or "Drone", where a model name or a path gives the camera away.
std::optional<QString> cameraFrom(const QString& text);

/// The clip for a regular file below `root`. Content that cannot be read only costs the clip its metadata. Throws if
/// the file's attributes cannot be read, or if its path is not text and so could not be put on record.
MediaClip inspectClip(const Path& file, const Path& root, const std::optional<Path>& ffprobe = mediaTool("ffprobe"));

} // namespace velmora
