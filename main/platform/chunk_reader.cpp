/*
 * Hands out a file in chunks from two alternating buffers: while the caller uses one, a single
 * worker fills the other.
 */
#include "platform/chunk_reader.h"

namespace velmora {

ChunkReader::ChunkReader(const Path& path) : file_(File::openForReading(path)) {
    file_.expectSequentialReads();
}

std::string_view ChunkReader::next() {
    if (ended_)
        return {};
    const std::string_view chunk = ahead_.valid() ? ahead_.get() : readChunk();
    // A short chunk marks the end. A file of exactly one chunk needs a second read, which comes
    // back empty.
    ended_ = chunk.size() < chunkBytes;
    if (!ended_) {
        // The task carries an exception from the read over to the `get` of the next call.
        auto read = std::make_shared<std::packaged_task<std::string_view()>>([this] { return readChunk(); });
        ahead_ = read->get_future();
        reader_.run([read] { (*read)(); });
    }
    return chunk;
}

std::string_view ChunkReader::readChunk() {
    auto& buffer = buffers_[chunksRead_++ % buffers_.size()];
    if (!buffer)
        buffer = std::make_unique_for_overwrite<char[]>(chunkBytes);
    return file_.read({buffer.get(), chunkBytes});
}

} // namespace velmora
