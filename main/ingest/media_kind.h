#pragma once

#include "platform/path.h"

#include <QString>

#include <algorithm>
#include <array>
#include <optional>
#include <string_view>

namespace velmora {

inline constexpr auto videoExtensions =
    std::to_array<std::string_view>({"mp4", "mov", "mxf", "mts", "m2ts", "avi", "m4v", "insv", "braw", "r3d", "lrv"});
inline constexpr auto photoExtensions =
    std::to_array<std::string_view>({"jpg", "jpeg", "heic", "png", "arw", "dng", "cr3", "nef", "raf"});
inline constexpr auto audioExtensions =
    std::to_array<std::string_view>({"wav", "mp3", "aac", "m4a", "aif", "aiff", "flac"});

/// Whether the file's extension, in any letter case, is one of `extensions`.
template <size_t count>
bool hasExtension(const Path& file, const std::array<std::string_view, count>& extensions) {
    return std::ranges::find(extensions, lowerExtension(file)) != extensions.end();
}

/// Video, photo or audio, by its extension.
bool isMediaFile(const Path& file);

enum class MediaKind { video, photo, audio, cameraProxy };

inline constexpr std::array allMediaKinds{MediaKind::video, MediaKind::photo, MediaKind::audio, MediaKind::cameraProxy};

QString label(MediaKind kind);
QString rawValue(MediaKind kind);
std::optional<MediaKind> mediaKindFromRawValue(const QString& text);

/// Sorts a media file by its extension and its folders' names. Anything that is not media counts as video.
MediaKind mediaKind(const Path& file);

} // namespace velmora
