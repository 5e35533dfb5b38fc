#include "platform/media_player.h"

#include "platform/descriptor.h"
#include "platform/libav.h"
#include "platform/libav_picture.h"

#include <QAudioOutput>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QMediaPlayer>
#include <QScopeGuard>
#include <QTimer>
#include <QUrl>
#include <QVideoFrame>
#include <QVideoSink>

#include <fcntl.h>

namespace velmora {
namespace {

using Milliseconds = std::chrono::duration<qint64, std::milli>;

/// Done at start-up, before any thread reads the environment. What the user has set holds.
void configureBackend() {
    // Qt 6.4's other backend is a preview that crashes.
    ::setenv("QT_MEDIA_BACKEND", "gstreamer", 0);
    // A last resort that floods standard error where there is no sound device.
    ::setenv("GST_PLUGIN_FEATURE_RANK", "openalsink:NONE", 0);
}

AVPixelFormat pixelFormat(const QVideoFrame& frame) {
    switch (frame.pixelFormat()) {
    case QVideoFrameFormat::Format_YUV420P:
        return AV_PIX_FMT_YUV420P;
    case QVideoFrameFormat::Format_YUV422P:
        return AV_PIX_FMT_YUV422P;
    case QVideoFrameFormat::Format_NV12:
        return AV_PIX_FMT_NV12;
    case QVideoFrameFormat::Format_P010:
        return AV_PIX_FMT_P010;
    default:
        return AV_PIX_FMT_NONE;
    }
}

AVColorSpace colourSpace(const QVideoFrame& frame) {
    switch (frame.surfaceFormat().colorSpace()) {
    case QVideoFrameFormat::ColorSpace_BT601:
        return AVCOL_SPC_BT470BG;
    case QVideoFrameFormat::ColorSpace_BT709:
        return AVCOL_SPC_BT709;
    case QVideoFrameFormat::ColorSpace_BT2020:
        return AVCOL_SPC_BT2020_NCL;
    default:
        return AVCOL_SPC_UNSPECIFIED;
    }
}

/// Qt converts a frame at its full size, which is too slow for 4K. The formats that cameras record go round that.
QImage scaledPicture(QVideoFrame frame, QSize bounds) {
    AVFrame view{};
    view.format = pixelFormat(frame);
    if (view.format == AV_PIX_FMT_NONE || !frame.map(QVideoFrame::ReadOnly))
        return frame.toImage().scaled(bounds, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    const auto unmap = qScopeGuard([&] { frame.unmap(); });
    view.width = frame.width();
    view.height = frame.height();
    view.colorspace = colourSpace(frame);
    if (frame.surfaceFormat().colorRange() == QVideoFrameFormat::ColorRange_Full)
        view.color_range = AVCOL_RANGE_JPEG;
    for (int plane = 0; plane < frame.planeCount(); ++plane) {
        view.data[plane] = frame.bits(plane);
        view.linesize[plane] = frame.bytesPerLine(plane);
    }
    return framePicture(view, frame.rotationAngle(), bounds);
}

/// Qt throws a frame away if the main thread does not take it within 300 ms. While playing the next one follows, but
/// the one frame of a paused seek has to be asked for again. This tells when the thread has been away that long.
class StallWatch {
public:
    StallWatch() {
        timer_.callOnTimeout([this] {
            if (Milliseconds(sinceLastTick_.restart()) <= Milliseconds(280))
                return;
            stop();
            std::exchange(stalled_, {})();
        });
    }

    void start(std::function<void()> stalled) {
        stalled_ = std::move(stalled);
        sinceLastTick_.start();
        timer_.start(50);
    }

    void stop() { timer_.stop(); }

private:
    std::function<void()> stalled_;
    QElapsedTimer sinceLastTick_;
    QTimer timer_;
};

} // namespace

Q_COREAPP_STARTUP_FUNCTION(configureBackend)

bool isPlayable(const Path& file) {
    const InputContainer container(file, Seconds(12));
    if (!container || avformat_find_stream_info(container.get(), nullptr) < 0)
        return false;
    const AVCodec* decoder = nullptr;
    const auto decodable = [&](AVMediaType type) {
        const int index = av_find_best_stream(container.get(), type, -1, -1, &decoder, 0);
        // Going by the extension alone, libav finds a stream of unknown format in any file at all.
        return index >= 0 && container->streams[index]->codecpar->format >= 0;
    };
    return decodable(AVMEDIA_TYPE_VIDEO) || decodable(AVMEDIA_TYPE_AUDIO);
}

struct MediaPlayer::Engine {
    Descriptor file;
    QAudioOutput sound;
    QVideoSink screen;
    QMediaPlayer player;
    QVideoFrame frame;
    /// `frame` within `pictureBounds`. Made when it is asked for, so a frame that is never shown costs nothing.
    QImage picture;
    QSize pictureBounds;
    /// Qt ignores a seek until it has finished opening the file, which may be after the first frame is shown.
    std::optional<Seconds> pendingSeek;
    StallWatch awaitedFrame;
    /// Last, so that the connections to it end before the player is taken apart.
    QObject listener;
};

MediaPlayer::MediaPlayer(const Path& file) : engine_(std::make_unique<Engine>()) {
    QMediaPlayer* player = &engine_->player;
    const QObject* listener = &engine_->listener;
    const auto announce = [this] { announceChange(); };
    QObject::connect(player, &QMediaPlayer::playbackStateChanged, listener, announce);
    QObject::connect(player, &QMediaPlayer::positionChanged, listener, announce);
    QObject::connect(player, &QMediaPlayer::durationChanged, listener, announce);
    QObject::connect(player, &QMediaPlayer::errorOccurred, listener, [this] { failed = true; });
    const auto seekIfPending = [this] {
        if (const auto position = std::exchange(engine_->pendingSeek, std::nullopt))
            seek(*position);
    };
    QObject::connect(player, &QMediaPlayer::seekableChanged, listener, seekIfPending, Qt::QueuedConnection);
    QObject::connect(&engine_->screen, &QVideoSink::videoFrameChanged, listener, [this](const QVideoFrame& frame) {
        // The end of a clip and each seek send an empty frame; the last picture stays instead of a black flash.
        if (!frame.isValid())
            return;
        announceChange();
        engine_->awaitedFrame.stop();
        engine_->frame = frame;
        engine_->pictureBounds = {};
    });

    player->setAudioOutput(&engine_->sound);
    player->setVideoSink(&engine_->screen);
    // Named by its descriptor, because Qt turns a URL into text and so loses the bytes of some names.
    engine_->file = Descriptor(::open(file.c_str(), O_RDONLY | O_CLOEXEC));
    if (!engine_->file || !player->isAvailable()) {
        failed = true;
        return;
    }
    player->setSource(QUrl::fromLocalFile("/proc/self/fd/" + QString::number(engine_->file.get())));
    player->pause();
}

MediaPlayer::~MediaPlayer() = default;

void MediaPlayer::play() {
    engine_->awaitedFrame.stop();
    engine_->player.play();
}

void MediaPlayer::pause() {
    if (playing())
        engine_->player.pause();
}

void MediaPlayer::seek(Seconds position) {
    engine_->pendingSeek = engine_->player.isSeekable() ? std::nullopt : std::optional(position);
    if (engine_->pendingSeek)
        return;
    // A player that has run to the end is stopped, and shows no frames until it is paused.
    if (!playing())
        engine_->player.pause();
    engine_->player.setPosition(std::chrono::round<Milliseconds>(position).count());
    // A seek to the very same position would be ignored.
    if (!playing() && engine_->player.hasVideo())
        engine_->awaitedFrame.start([this, position] { seek(position + Milliseconds(2)); });
}

bool MediaPlayer::playing() const {
    return engine_->player.playbackState() == QMediaPlayer::PlayingState;
}

Seconds MediaPlayer::position() const {
    return Milliseconds(engine_->player.position());
}

Seconds MediaPlayer::duration() const {
    return Milliseconds(std::max<qint64>(0, engine_->player.duration()));
}

QImage MediaPlayer::picture(QSize bounds) const {
    if (engine_->frame.isValid() && std::exchange(engine_->pictureBounds, bounds) != bounds)
        engine_->picture = scaledPicture(engine_->frame, bounds);
    return engine_->picture;
}

} // namespace velmora
