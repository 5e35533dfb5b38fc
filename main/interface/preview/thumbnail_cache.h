#pragma once

#include "ingest/shoot.h"

#include <QCache>
#include <QImage>

#include <mutex>

namespace velmora {

/// Makes the stills of clips and keeps the ones used last. Any thread.
class ThumbnailCache {
public:
    static constexpr int capacity = 160;

    static ThumbnailCache& shared();

    /// The still near the clip's start, or near its end if `last`. Null if none can be made; that is not remembered.
    /// May block for many seconds, so it is not for the main thread.
    QImage image(const MediaClip& clip, bool last);

    /// The same, but only if it is at hand. Never touches the file.
    QImage cached(const MediaClip& clip, bool last);

private:
    std::mutex mutex_;
    QCache<QByteArray, QImage> cache_{capacity};
};

/// What tells one still from another. Every freshly formatted card is mounted at the same place and numbers its clips
/// from one again, so the path alone would show the previous card's picture.
QByteArray stillKey(const MediaClip& clip, bool last);

/// Where in a video of `duration` seconds its still is taken.
double stillTime(double duration, bool last);

} // namespace velmora
