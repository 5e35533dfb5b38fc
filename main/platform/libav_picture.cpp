/*
 * Turns a decoded frame into an upright image with square pixels. The target size is worked out
 * first, so that one pass of the scaler both resizes the frame and converts its colours. The turn
 * comes last, on the scaled image.
 */
#include "platform/libav_picture.h"

#include "platform/stills.h"

#include <QTransform>

extern "C" {
#include <libavutil/frame.h>
#include <libswscale/swscale.h>
}

#include <memory>

namespace velmora {
namespace {

QSize displaySize(const AVFrame& frame) {
    constexpr double widestPixel = 16;
    // A ratio of 0 means unknown and counts as square. A 1440x1080 frame with 4:3 pixels becomes
    // 1920 wide; the clamp bounds what a damaged ratio can ask for.
    const double pixelWidth = frame.sample_aspect_ratio.num > 0 ? av_q2d(frame.sample_aspect_ratio) : 1;
    return {std::max(1, qRound(frame.width * std::clamp(pixelWidth, 1 / widestPixel, widestPixel))), frame.height};
}

/// Left alone, the scaler takes every frame for standard-definition television, which tints anything newer.
void useColoursOf(const AVFrame& frame, SwsContext* scaler) {
    constexpr int highDefinition = 720;
    constexpr int unchanged = 1 << 16;
    int* source = nullptr;
    int* target = nullptr;
    int fullRange = 0;
    int ignored = 0;
    if (sws_getColorspaceDetails(scaler, &source, &fullRange, &target, &ignored, &ignored, &ignored, &ignored) < 0)
        return;
    const bool unmarkedHD = frame.colorspace == AVCOL_SPC_UNSPECIFIED && frame.height >= highDefinition;
    const int* matrix = sws_getCoefficients(unmarkedHD ? SWS_CS_ITU709 : frame.colorspace);
    sws_setColorspaceDetails(scaler, matrix, fullRange || frame.color_range == AVCOL_RANGE_JPEG, matrix, 1, 0,
                             unchanged, unchanged);
}

} // namespace

QImage framePicture(const AVFrame& frame, int degrees, QSize bounds) {
    // The turn follows the scaling, so for 90 or 270 degrees the frame must fit the bounds with
    // their sides swapped.
    const QSize size = shrunkToFit(displaySize(frame), degrees % 180 == 0 ? bounds : bounds.transposed());
    const std::unique_ptr<SwsContext, void (*)(SwsContext*)> scaler(
        sws_getContext(frame.width, frame.height, static_cast<AVPixelFormat>(frame.format), size.width(), size.height(),
                       AV_PIX_FMT_RGB32, SWS_BILINEAR | SWS_FULL_CHR_H_INT, nullptr, nullptr, nullptr),
        sws_freeContext);
    // The scaler's vector code writes past the end of a row.
    constexpr int slack = 32;
    // Pads the row to a multiple of 32 with more than 32 pixels to spare: a width of 100 becomes
    // 160.
    QImage padded(size.width() + slack - size.width() % slack + slack, size.height(), QImage::Format_RGB32);
    if (!scaler || padded.isNull())
        return {};
    useColoursOf(frame, scaler.get());
    uint8_t* const planes[4] = {padded.bits()};
    const int strides[4] = {static_cast<int>(padded.bytesPerLine())};
    if (sws_scale(scaler.get(), frame.data, frame.linesize, 0, frame.height, planes, strides) <= 0)
        return {};
    // The padding must go before the turn, or it would show as a strip in the picture.
    return padded.copy({{}, size}).transformed(QTransform().rotate(degrees));
}

} // namespace velmora
