#pragma once

#include "ingest/cancellation.h"
#include "ingest/tools.h"
#include "platform/path.h"

#include <QSizeF>
#include <QString>

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace velmora {

/// The facts of a movie that decide how its proxy is sized and whether that proxy is faithful. All numbers are finite.
struct ProxyMediaInfo {
    struct Audio {
        /// Each is 0 where the stream states none.
        std::int64_t channels = 0;
        std::int64_t sampleRate = 0;
        std::optional<double> duration;

        bool operator==(const Audio&) const = default;
    };

    /// As stored, before `pixelAspect` and `rotation`.
    std::int64_t width = 0;
    std::int64_t height = 0;
    double pixelAspect = 1;
    /// Degrees: any multiple of 90.
    std::int64_t rotation = 0;
    /// Seconds.
    double duration = 0;
    double frameRate = 0;
    std::optional<std::int64_t> frames;
    QString codec;
    QString profile;
    std::vector<Audio> audio;
    std::optional<QString> timecode;

    /// The picture as it is shown.
    QSizeF displaySize() const;
};

/// Asks FFprobe about a movie. Blocks; any thread. Throws what `proxyProcess` and `readProbeReport` throw.
ProxyMediaInfo probeProxyMedia(const Path& file, const Cancellation& cancel,
                               const std::vector<Path>& toolFolders = mediaToolFolders);

/// Reads FFprobe's JSON report on the file called `name`. Throws a `ProjectError` naming the file if the report is
/// damaged or describes a movie of which no trustworthy proxy can be made.
ProxyMediaInfo readProbeReport(std::string_view report, const QString& name);

} // namespace velmora
