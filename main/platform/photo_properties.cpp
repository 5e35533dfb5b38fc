#include "platform/heif.h"
#include "platform/media_properties.h"

#include <QtEndian>

#include <exiv2/exiv2.hpp>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <vector>

namespace velmora {
namespace {

/// Cameras put the tags of a raw file before its pixels.
constexpr size_t headBytes = 256 << 10;
constexpr size_t mostBytes = 512 << 20;

/// Exiv2 maps raw files into memory, and a card that is pulled out under a mapping kills the process. This reads the
/// first `limit` bytes instead, and shows the rest as zeros that take no memory.
class UnmappedFile : public Exiv2::FileIo {
public:
    UnmappedFile(const Path& file, size_t limit) : FileIo(file.native()), limit_(limit) {}

    Exiv2::byte* mmap(bool /*writable*/) override {
        const size_t bytes = size();
        content_.reset(static_cast<Exiv2::byte*>(std::calloc(bytes, 1)));
        if (!content_ || seek(0, beg) != 0)
            throw Exiv2::Error(Exiv2::ErrorCode::kerFailedToReadImageData);
        read(content_.get(), static_cast<long>(std::min(bytes, limit_)));
        cutShort_ = bytes > limit_;
        return content_.get();
    }

    bool cutShort() const { return cutShort_; }

private:
    const size_t limit_;
    std::unique_ptr<Exiv2::byte, void (*)(void*)> content_{nullptr, std::free};
    bool cutShort_ = false;
};

void prepareLibrary() {
    Exiv2::LogMsg::setLevel(Exiv2::LogMsg::mute);
    Exiv2::enableBMFF();
    Exiv2::XmpParser::initialize();
}

QString tagText(const Exiv2::ExifData& tags, const char* key) {
    const auto tag = tags.findKey(Exiv2::ExifKey(key));
    return tag == tags.end() || tag->typeId() != Exiv2::asciiString ? QString()
                                                                    : QString::fromStdString(tag->toString());
}

PhotoProperties propertiesIn(const Exiv2::ExifData& tags) {
    return {.captureDate = tagText(tags, "Exif.Photo.DateTimeOriginal"), .model = tagText(tags, "Exif.Image.Model")};
}

/// Exiv2 finds the tags of a HEIF file only in some of the layouts that the format allows.
Exiv2::ExifData heifTags(const Path& file) {
    const HeifPicture picture(file);
    heif_item_id id = 0;
    if (!picture || heif_image_handle_get_list_of_metadata_block_IDs(picture.get(), "Exif", &id, 1) != 1)
        return {};
    // The block begins with the number of further bytes to skip.
    std::vector<Exiv2::byte> block(heif_image_handle_get_metadata_size(picture.get(), id));
    if (block.size() <= sizeof(quint32) ||
        heif_image_handle_get_metadata(picture.get(), id, block.data()).code != heif_error_Ok)
        return {};
    const size_t start = sizeof(quint32) + qFromBigEndian<quint32>(block.data());
    Exiv2::ExifData tags;
    if (start < block.size())
        Exiv2::ExifParser::decode(tags, &block[start], block.size() - start);
    return tags;
}

std::optional<PhotoProperties> readProperties(const Path& file, size_t limit) {
    auto* const input = new UnmappedFile(file, limit);
    const auto image = Exiv2::ImageFactory::open(decltype(Exiv2::ImageFactory::createIo(""))(input));
    // Exiv2 goes by content and would read a video too, with parsers that a damaged file keeps busy for ever.
    if (!image.get() || !image->mimeType().starts_with("image/"))
        return std::nullopt;
    image->readMetadata();
    if (image->exifData().empty() && lowerExtension(file) == "heic")
        return propertiesIn(heifTags(file));
    PhotoProperties properties = propertiesIn(image->exifData());
    if (properties.captureDate.isEmpty() && input->cutShort() && limit < mostBytes)
        return readProperties(file, mostBytes);
    return properties;
}

} // namespace

std::optional<PhotoProperties> photoProperties(const Path& file) {
    // The XMP toolkit inside Exiv2 keeps global state.
    static std::mutex mutex;
    static std::once_flag prepared;
    const std::lock_guard lock(mutex);
    try {
        std::call_once(prepared, prepareLibrary);
        return readProperties(file, headBytes);
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

} // namespace velmora
