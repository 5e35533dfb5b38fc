/*
 * Produces stills for photos and videos and shares them between threads through one bounded cache.
 * A call to image looks in the cache first, then makes the still without holding the lock, and
 * stores it if it is not null. Videos go to the system's reader first and to FFmpeg only if that
 * returns nothing; other recordings have no still.
 */
#include "interface/preview/thumbnail_cache.h"

#include "ingest/tools.h"
#include "platform/stills.h"
#include "platform/workers.h"

#include <QLocale>

#include <cmath>

namespace velmora {
namespace {

constexpr int longestPhotoSide = 720;
constexpr QSize frameBounds(720, 450);
constexpr Seconds ffmpegTimeout(12);

// Gives the shortest text that reads back as the same number, with a point whatever the user's
// locale: 0.2 becomes "0.2" and 2 becomes "2.0".
std::string decimalText(double number) {
    QString text = QString::number(number, 'f', QLocale::FloatingPointShortest);
    return (text.contains('.') ? text : text + ".0").toStdString();
}

/// An FFmpeg that the user installed may read formats that the system's libraries do not.
QImage frameFromFFmpeg(const Path& file, double seconds) {
    const auto ffmpeg = mediaTool("ffmpeg");
    if (!ffmpeg || Workers::closing())
        return {};
    try {
        // With -ss before -i, FFmpeg seeks in the input instead of decoding up to the time. The
        // height of -1 keeps the aspect ratio, and the PNG comes through standard output, so no
        // temporary file is needed.
        const std::string png = runProcess(*ffmpeg,
            {"-v", "error", "-ss", decimalText(seconds), "-i", file.native(), "-frames:v", "1", "-vf", "scale=720:-1",
                "-f", "image2pipe", "-vcodec", "png", "pipe:1"},
            ffmpegTimeout);
        return QImage::fromData(QByteArrayView(png), "png");
    } catch (const std::runtime_error&) {
        return {};
    }
}

QImage makeStill(const MediaClip& clip, bool last) {
    if (hasExtension(clip.url, photoExtensions))
        return photoStill(clip.url, longestPhotoSide);
    if (!clip.isVideo())
        return {};
    const double seconds = stillTime(clip.duration, last);
    const QImage frame = videoStill(clip.url, seconds, frameBounds);
    return frame.isNull() ? frameFromFFmpeg(clip.url, seconds) : frame;
}

} // namespace

ThumbnailCache& ThumbnailCache::shared() {
    static ThumbnailCache cache;
    return cache;
}

QImage ThumbnailCache::image(const MediaClip& clip, bool last) {
    if (QImage known = cached(clip, last); !known.isNull())
        return known;
    // Made outside the lock, so a slow file does not hold up cached on the main thread. Two
    // threads may make the same still at once; the later insert then replaces the earlier.
    QImage still = makeStill(clip, last);
    if (!still.isNull()) {
        const std::lock_guard lock(mutex_);
        // QCache takes ownership of the new image. Each counts as one towards the capacity,
        // whatever its size in bytes.
        cache_.insert(stillKey(clip, last), new QImage(still));
    }
    return still;
}

QImage ThumbnailCache::cached(const MediaClip& clip, bool last) {
    const std::lock_guard lock(mutex_);
    const QImage* still = cache_.object(stillKey(clip, last));
    // Copied while the lock is held, because an insert on another thread may evict and delete the
    // object behind the pointer.
    return still ? *still : QImage();
}

QByteArray stillKey(const MediaClip& clip, bool last) {
    return QByteArray::fromStdString(
        clip.url.native() + (last ? "-true-" : "-false-") + std::to_string(clip.bytes) + "-" +
        std::to_string(clip.recorded.time_since_epoch().count()));
}

// A 10-second video gives 0.2 or, for the last still, 9.7. One of 0.2 seconds gives 0.1 or 0, as
// the time never falls below zero there. Without a valid number the results are 0.2 and 0.
double stillTime(double duration, bool last) {
    // Unlike their namesakes in <algorithm>, these two pass over a duration that is not a number.
    return last ? std::fmax(duration - 0.3, 0) : std::fmin(duration / 2, 0.2);
}

} // namespace velmora
