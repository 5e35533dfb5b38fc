#pragma once

#include "platform/path.h"

#include <libheif/heif.h>

#include <memory>

// Shared by the sources of this folder that are built on libheif. No header may include it.

namespace velmora {

/// The primary picture of a HEIF file, not yet decoded.
class HeifPicture {
public:
    explicit HeifPicture(const Path& file) {
        // The library counts its users without a lock, so one user stays for good.
        [[maybe_unused]] static const heif_error initialised = heif_init(nullptr);

        context_.reset(heif_context_alloc());
        heif_image_handle* primary = nullptr;
        if (heif_context_read_from_file(context_.get(), file.c_str(), nullptr).code == heif_error_Ok &&
            heif_context_get_primary_image_handle(context_.get(), &primary).code == heif_error_Ok)
            handle_.reset(primary);
    }

    /// False if the file cannot be read as one.
    explicit operator bool() const { return handle_ != nullptr; }
    const heif_image_handle* get() const { return handle_.get(); }

private:
    std::unique_ptr<heif_context, void (*)(heif_context*)> context_{nullptr, heif_context_free};
    std::unique_ptr<const heif_image_handle, void (*)(const heif_image_handle*)> handle_{nullptr,
                                                                                         heif_image_handle_release};
};

} // namespace velmora
