/*
 * Takes one frame out of a video near a given time and turns it into an upright picture.
 * `videoStill` opens the container, picks a video stream and its decoder, and lets `frameAt` seek
 * and decode, with a longer run-up where needed. The frame then goes to `framePicture` with its
 * pixel shape and rotation.
 */
#include "platform/libav.h"
#include "platform/libav_picture.h"
#include "platform/stills.h"
#include "platform/workers.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavutil/display.h>
}

#include <cmath>
#include <memory>

namespace velmora {
namespace {

constexpr Seconds timeLimit(12);

struct Free {
    // libav's functions free the object and null the pointer they are given, which here is the
    // parameter.
    void operator()(AVCodecContext* decoder) const { avcodec_free_context(&decoder); }
    void operator()(AVFrame* frame) const { av_frame_free(&frame); }
    void operator()(AVPacket* packet) const { av_packet_free(&packet); }
};
template <class T>
using Owned = std::unique_ptr<T, Free>;

Owned<AVCodecContext> openDecoder(const AVStream& stream, const AVCodec* codec) {
    Owned<AVCodecContext> decoder(avcodec_alloc_context3(codec));
    if (!decoder || avcodec_parameters_to_context(decoder.get(), stream.codecpar) < 0)
        return nullptr;
    // Several stills are made at once, and each thread of a decoder holds full-size frames of its own.
    decoder->thread_count = 2;
    return avcodec_open2(decoder.get(), codec, nullptr) < 0 ? nullptr : std::move(decoder);
}

std::int64_t timestamp(const AVStream& stream, double seconds) {
    constexpr double longestClip = 1e6;
    // The limit keeps the product at 1e12 or below, well within 64 bits.
    const auto microseconds = std::llround(std::clamp(seconds, -longestClip, longestClip) * AV_TIME_BASE);
    // Stream times count from `start_time`. With a time base of 1/90000 and a start of 9000, 2
    // seconds become 180000 + 9000 = 189000.
    return av_sat_add64(stream.start_time == AV_NOPTS_VALUE ? 0 : stream.start_time,
                        av_rescale_q(microseconds, {1, AV_TIME_BASE}, stream.time_base));
}

/// Decodes from where the container stands: the first frame at or after `target`, else the last one there is.
Owned<AVFrame> decodeUpTo(std::int64_t target, AVFormatContext* container, int stream, AVCodecContext* decoder) {
    const Owned<AVPacket> packet(av_packet_alloc());
    Owned<AVFrame> latest;
    for (bool more = true; more && packet && !Workers::closing(); av_packet_unref(packet.get())) {
        // At the end, or on a read error, a null packet is sent once, which makes the decoder hand
        // out the frames it still holds back.
        more = av_read_frame(container, packet.get()) >= 0;
        if (more && packet->stream_index != stream)
            continue;
        // Before the target, frames that no other frame refers to need not be decoded, as they
        // would be thrown away.
        const bool early = more && packet->pts != AV_NOPTS_VALUE && packet->pts < target;
        decoder->skip_frame = early ? AVDISCARD_NONREF : AVDISCARD_DEFAULT;
        avcodec_send_packet(decoder, more ? packet.get() : nullptr);
        // Emptying the decoder after each packet leaves it room for the next one.
        for (;;) {
            Owned<AVFrame> frame(av_frame_alloc());
            if (!frame || avcodec_receive_frame(decoder, frame.get()) < 0)
                break;
            // A frame without a time cannot be compared with the target, so it is accepted as it
            // is.
            if (frame->best_effort_timestamp == AV_NOPTS_VALUE || frame->best_effort_timestamp >= target)
                return frame;
            latest = std::move(frame);
        }
    }
    return latest;
}

/// A container without an index seeks to just any frame, and decoding begins only at the next key frame: too late, or
/// never. Then it takes a longer run-up.
Owned<AVFrame> frameAt(double seconds, AVFormatContext* container, const AVStream& stream, AVCodecContext* decoder) {
    constexpr double nearEnough = 0.1;
    Owned<AVFrame> best;
    // For second 10 the seeks go to 10, 8 and -5. If the first try yields a frame at 12.4, that is
    // past 10.1 and the next run-up follows; the latest frame found is kept if none comes near
    // enough.
    for (const double runUp : {0.0, 2.0, 15.0}) {
        av_seek_frame(container, stream.index, timestamp(stream, seconds - runUp), AVSEEK_FLAG_BACKWARD);
        // Clears frames from before the seek, and lets a decoder that was drained at the end
        // accept packets again.
        avcodec_flush_buffers(decoder);
        if (auto frame = decodeUpTo(timestamp(stream, seconds), container, stream.index, decoder))
            best = std::move(frame);
        if (best && best->best_effort_timestamp <= timestamp(stream, seconds + nearEnough))
            break;
    }
    return best;
}

int clockwiseDegrees(const AVStream& stream) {
    size_t bytes = 0;
    const uint8_t* matrix = av_stream_get_side_data(&stream, AV_PKT_DATA_DISPLAYMATRIX, &bytes);
    if (bytes < 9 * sizeof(int32_t))
        return 0;
    const double angle = av_display_rotation_get(reinterpret_cast<const int32_t*>(matrix));
    // libav gives the angle anticlockwise, hence the minus: -90 becomes 90, and 88.7 is rounded to
    // a quarter turn and becomes -90. A matrix without a usable angle counts as upright.
    return std::isfinite(angle) ? -90 * qRound(angle / 90) : 0;
}

} // namespace

QImage videoStill(const Path& file, double seconds, QSize bounds) {
    const InputContainer container(file, timeLimit);
    if (!container || avformat_find_stream_info(container.get(), nullptr) < 0)
        return {};
    const AVCodec* codec = nullptr;
    const int index = av_find_best_stream(container.get(), AVMEDIA_TYPE_VIDEO, -1, -1, &codec, 0);
    if (index < 0)
        return {};
    AVStream& stream = *container->streams[index];
    const auto decoder = openDecoder(stream, codec);
    if (!decoder)
        return {};

    const auto frame = frameAt(seconds, container.get(), stream, decoder.get());
    if (!frame)
        return {};
    // The container may state another pixel shape than the frame, so the combined guess is stored
    // in the frame, where `framePicture` gets it.
    frame->sample_aspect_ratio = av_guess_sample_aspect_ratio(container.get(), &stream, frame.get());
    return framePicture(*frame, clockwiseDegrees(stream), bounds);
}

} // namespace velmora
