#include "platform/descriptor.h"
#include "platform/file_info.h"
#include "platform/heif.h"
#include "platform/stills.h"
#include "platform/workers.h"

#include <QColorSpace>
#include <QFile>
#include <QImageReader>

#include <fcntl.h>
#include <libraw/libraw.h>

#include <memory>

namespace velmora {
namespace {

template <class T>
using Owned = std::unique_ptr<T, void (*)(T*)>;

/// A picture that owns its pixels, made from rows that a decoder only lends.
QImage fittedCopy(const QImage& borrowed, QSize bounds) {
    return borrowed.scaled(shrunkToFit(borrowed.size(), bounds), Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
        .copy();
}

QImage decodeJpegOrPng(const Path& path, QSize bounds) {
    // Opened by descriptor, because `QFile` cannot name a file whose name is not text.
    const Descriptor descriptor(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    QFile file;
    if (!descriptor || !file.open(descriptor.get(), QIODevice::ReadOnly))
        return {};
    // The formats are named so that no other installed image plug-in ever sees what is on a card.
    for (const char* format : {"jpeg", "png"}) {
        QImageReader reader(&file, format);
        reader.setAutoDetectImageFormat(false);
        if (!reader.canRead())
            continue;
        reader.setAutoTransform(true);
        reader.setScaledSize(shrunkToFit(reader.size(), bounds));
        QImage image = reader.read();
        if (image.colorSpace().isValid())
            image.convertToColorSpace(QColorSpace::SRgb);
        return image;
    }
    return {};
}

QImage decodeHeic(const Path& path, QSize bounds) {
    const HeifPicture picture(path);
    if (!picture)
        return {};

    const Owned<heif_decoding_options> options(heif_decoding_options_alloc(), heif_decoding_options_free);
    options->convert_hdr_to_8bit = true;
    heif_image* decoded = nullptr;
    if (heif_decode_image(picture.get(), &decoded, heif_colorspace_RGB, heif_chroma_interleaved_RGB, options.get())
            .code != heif_error_Ok)
        return {};
    const Owned<const heif_image> image(decoded, heif_image_release);

    int stride = 0;
    const uint8_t* rows = heif_image_get_plane_readonly(decoded, heif_channel_interleaved, &stride);
    return fittedCopy(QImage(rows, heif_image_get_width(decoded, heif_channel_interleaved),
                             heif_image_get_height(decoded, heif_channel_interleaved), stride, QImage::Format_RGB888),
                      bounds);
}

QImage decodeRaw(const Path& path, QSize bounds) {
    const auto raw = std::make_unique<LibRaw>(LIBRAW_OPIONS_NO_MEMERR_CALLBACK | LIBRAW_OPIONS_NO_DATAERR_CALLBACK);
    raw->set_progress_handler([](void*, LibRaw_progress, int, int) { return Workers::closing() ? 1 : 0; }, nullptr);
    // One pixel for each square of the colour mosaic: far more than a still needs, and nothing to interpolate.
    raw->imgdata.params.half_size = 1;
    raw->imgdata.params.use_camera_wb = 1;
    if (raw->open_file(path.c_str()) != LIBRAW_SUCCESS || raw->unpack() != LIBRAW_SUCCESS ||
        raw->dcraw_process() != LIBRAW_SUCCESS)
        return {};
    const Owned<libraw_processed_image_t> image(raw->dcraw_make_mem_image(), LibRaw::dcraw_clear_mem);
    if (!image || image->bits != 8 || (image->colors != 1 && image->colors != 3))
        return {};
    return fittedCopy(QImage(image->data, image->width, image->height, qsizetype{image->width} * image->colors,
                             image->colors == 1 ? QImage::Format_Grayscale8 : QImage::Format_RGB888),
                      bounds);
}

} // namespace

QImage photoStill(const Path& file, int longestSide) {
    // Opening a pipe would wait for ever.
    if (const auto info = tryFileInfo(file); !info || info->type != FileType::regular)
        return {};
    for (const auto decode : {decodeJpegOrPng, decodeHeic, decodeRaw})
        if (QImage image = decode(file, {longestSide, longestSide}); !image.isNull())
            return image;
    return {};
}

} // namespace velmora
