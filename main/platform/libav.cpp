#include "platform/libav.h"

#include <mutex>

namespace velmora {

InputContainer::InputContainer(const Path& file, Seconds limit) : deadline_(std::chrono::steady_clock::now() + limit) {
    static std::once_flag silenced;
    std::call_once(silenced, av_log_set_level, AV_LOG_QUIET);

    const AVIOInterruptCB interrupt{.callback = expired, .opaque = this};
    if (avio_open2(&input_, ("file:" + file.native()).c_str(), AVIO_FLAG_READ, &interrupt, nullptr) < 0)
        return;
    format_ = avformat_alloc_context();
    if (!format_)
        return;
    format_->pb = input_;
    format_->interrupt_callback = interrupt;
    // A playlist under a clip's name would otherwise have its entries opened.
    format_->protocol_whitelist = av_strdup("none");
    // The demuxer learns only the extension, which helps to recognise formats without a signature.
    avformat_open_input(&format_, ("clip." + lowerExtension(file)).c_str(), nullptr, nullptr);
}

InputContainer::~InputContainer() {
    avformat_close_input(&format_);
    avio_closep(&input_);
}

int InputContainer::expired(void* self) {
    return std::chrono::steady_clock::now() > static_cast<InputContainer*>(self)->deadline_;
}

} // namespace velmora
