/*
 * Sorts files into kinds by their path alone, without opening them, and translates kinds to and
 * from text. Extensions decide first; folder names matter only for telling a camera's proxies from
 * its videos.
 */
#include "ingest/media_kind.h"

namespace velmora {
namespace {

struct Names {
    const char* raw;
    const char* label;
};

const Names& namesOf(MediaKind kind) {
    // Indexed by the enumerator's value, so the rows must keep the order of `MediaKind`.
    static constexpr std::array<Names, allMediaKinds.size()> names{
        {{"video", "Video"}, {"photo", "Photo"}, {"audio", "Audio"}, {"cameraProxy", "Camera proxy"}}};
    return names.at(static_cast<size_t>(kind));
}

bool inProxyFolder(const Path& file) {
    // The added slash lets a relative "Proxy/A.MP4" match "/PROXY/". The slashes on both sides
    // demand a whole folder name, so "Proxy2" does not count.
    std::string path = "/" + file.native();
    for (char& letter : path)
        if (letter >= 'a' && letter <= 'z')
            letter -= 'a' - 'A';
    return std::ranges::any_of(std::array{"/SUB/", "/PROXY/", "/PROXIES/"},
                               [&](const char* folder) { return path.find(folder) != std::string::npos; });
}

} // namespace

bool isMediaFile(const Path& file) {
    return hasExtension(file, videoExtensions) || hasExtension(file, photoExtensions) ||
           hasExtension(file, audioExtensions);
}

QString label(MediaKind kind) {
    return namesOf(kind).label;
}

QString rawValue(MediaKind kind) {
    return namesOf(kind).raw;
}

std::optional<MediaKind> mediaKindFromRawValue(const QString& text) {
    for (const MediaKind kind : allMediaKinds)
        if (rawValue(kind) == text)
            return kind;
    return std::nullopt;
}

MediaKind mediaKind(const Path& file) {
    if (hasExtension(file, photoExtensions))
        return MediaKind::photo;
    if (hasExtension(file, audioExtensions))
        return MediaKind::audio;
    if (lowerExtension(file) == "lrv" || (hasExtension(file, videoExtensions) && inProxyFolder(file)))
        return MediaKind::cameraProxy;
    // Unknown extensions end here too, so this answer does not prove that `isMediaFile` holds.
    return MediaKind::video;
}

} // namespace velmora
