/*
 * Opens a media file with libav under a time limit and reports its duration and creation date, or
 * empty properties if it cannot be opened.
 */
#include "platform/libav.h"
#include "platform/media_properties.h"

namespace velmora {
namespace {

QString creationDate(const AVFormatContext& format) {
    // The QuickTime key is tried first and wins when both are present.
    for (const char* key : {"com.apple.quicktime.creationdate", "creation_time"})
        if (const AVDictionaryEntry* tag = av_dict_get(format.metadata, key, nullptr, 0))
            return QString::fromUtf8(tag->value);
    return {};
}

} // namespace

ContainerProperties containerProperties(const Path& file, Seconds limit) {
    const InputContainer container(file, limit);
    if (!container)
        return {};
    // This reads packets, which only formats without a duration in their header need.
    if (container->duration <= 0)
        avformat_find_stream_info(container.get(), nullptr);
    // AV_TIME_BASE is a million units per second, so 2,500,000 becomes 2.5; an unknown duration
    // becomes 0.
    return {.duration = container->duration > 0 ? static_cast<double>(container->duration) / AV_TIME_BASE : 0,
            .creationDate = creationDate(*container.get())};
}

} // namespace velmora
