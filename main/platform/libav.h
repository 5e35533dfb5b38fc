#pragma once

#include "platform/dates.h"
#include "platform/path.h"

extern "C" {
#include <libavformat/avformat.h>
}

#include <chrono>

// Shared by the sources of this folder that are built on libav. No header may include it.

namespace velmora {

/// A media file opened for demuxing, its header read. Its name is never taken for a protocol or a pattern, its content
/// cannot make libav open anything else, and libav writes nothing to standard error.
class InputContainer {
public:
    /// Once `limit` has passed, every read fails.
    InputContainer(const Path& file, Seconds limit);
    InputContainer(const InputContainer&) = delete;
    InputContainer& operator=(const InputContainer&) = delete;
    ~InputContainer();

    /// False if the file cannot be read as a container.
    explicit operator bool() const { return format_ != nullptr; }
    AVFormatContext* get() const { return format_; }
    AVFormatContext* operator->() const { return format_; }

private:
    static int expired(void* self);

    const std::chrono::time_point<std::chrono::steady_clock, Seconds> deadline_;
    AVIOContext* input_ = nullptr;
    AVFormatContext* format_ = nullptr;
};

} // namespace velmora
