#pragma once

#include "platform/file.h"
#include "platform/workers.h"

#include <array>
#include <future>
#include <memory>
#include <string_view>

namespace velmora {

/// Reads a file from start to end, one chunk ahead of its caller, so that the disk and the processor work at once.
/// A file smaller than a chunk costs no thread.
class ChunkReader {
public:
    static constexpr size_t chunkBytes = 4 << 20;

    explicit ChunkReader(const Path& path);

    /// Empty at the end of the file. Valid until the next call. Throws `SystemError`.
    std::string_view next();

private:
    std::string_view readChunk();

    File file_;
    std::array<std::unique_ptr<char[]>, 2> buffers_;
    size_t chunksRead_ = 0;
    bool ended_ = false;
    std::future<std::string_view> ahead_;
    /// Last, so that a read under way ends before the file and the buffers go.
    Workers reader_{"read-ahead", 1};
};

} // namespace velmora
