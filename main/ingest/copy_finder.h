#pragma once

#include "ingest/verified_copy.h"

#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace velmora {

/// Finds, for one import run, the files that already hold a source's content. Names never decide, and no record is
/// trusted: a file counts only once this run has read it from the disk.
class CopyFinder {
public:
    /// Walks the project once.
    CopyFinder(const Path& project, Path sourceRoot, Cancellation cancel);

    /// The project's files of that size, those added by this run last.
    const std::vector<Path>& filesOfSize(std::int64_t bytes) { return bySize_[bytes]; }

    /// The first of `candidates` that lies off the card and holds the content of `source`.
    std::optional<Path> firstCopy(const std::vector<Path>& candidates, const Path& source, std::int64_t bytes,
                                  const QString& digest);

    /// Takes note of a copy that has just been verified, which so need not be read again.
    void add(const Path& copy, const QString& digest);

private:
    struct KnownDigest {
        ImportFileState state;
        QString digest;
    };

    /// None for what is not a regular file of that size off the card, or changes while it is read.
    std::optional<QString> digestOf(const Path& candidate, std::int64_t bytes);

    const Path sourceRoot_;
    const Cancellation cancel_;
    std::unordered_map<std::int64_t, std::vector<Path>> bySize_;
    std::unordered_map<std::string, KnownDigest> digests_;
};

} // namespace velmora
