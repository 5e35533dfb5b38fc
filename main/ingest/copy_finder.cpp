#include "ingest/copy_finder.h"

#include "ingest/locations.h"
#include "platform/folders.h"

#include <tuple>

namespace velmora {
namespace {

std::optional<ImportFileState> stateOf(const Path& file) {
    const auto info = tryFileInfo(file);
    return info && info->complete ? std::optional(ImportFileState(*info)) : std::nullopt;
}

} // namespace

CopyFinder::CopyFinder(const Path& project, Path sourceRoot, Cancellation cancel)
    : sourceRoot_(std::move(sourceRoot)), cancel_(std::move(cancel)) {
    // What cannot be walked is not found, and at worst copied once more.
    std::ignore = walkFolder(project, [this](const FolderEntry& entry) {
        cancel_.check();
        // No receipt could name a file whose path is not text.
        if (const ImportFileState state(entry.path); state.type == FileType::regular && isText(entry.path))
            bySize_[state.bytes].push_back(entry.path);
    });
}

std::optional<Path> CopyFinder::firstCopy(const std::vector<Path>& candidates, const Path& source, std::int64_t bytes,
                                          const QString& digest) {
    for (const Path& candidate : candidates) {
        cancel_.check();
        // Uncompressed raw photos all have one size, and looking at each again for every other would take quadratic
        // time. At worst this misses a file that has become a copy during the run.
        if (const auto known = digests_.find(candidate.native());
            known != digests_.end() && known->second.digest != digest)
            continue;
        // A second mount of the card shows the original itself under a path that lies outside it.
        if (digestOf(candidate, bytes) == digest && !sameFile(candidate, source))
            return candidate;
    }
    return std::nullopt;
}

void CopyFinder::add(const Path& copy, const QString& digest) {
    const ImportFileState state(copy);
    bySize_[state.bytes].push_back(copy);
    digests_.insert_or_assign(copy.native(), KnownDigest{state, digest});
}

std::optional<QString> CopyFinder::digestOf(const Path& candidate, std::int64_t bytes) {
    const auto state = stateOf(candidate);
    if (!state || state->type != FileType::regular || state->bytes != bytes)
        return std::nullopt;
    if (const auto known = digests_.find(candidate.native()); known != digests_.end() && known->second.state == state)
        return known->second.digest;
    if (contained(candidate, sourceRoot_))
        return std::nullopt;

    QString digest = sha256OnDisk(candidate, cancel_);
    if (stateOf(candidate) != state)
        return std::nullopt;
    digests_.insert_or_assign(candidate.native(), KnownDigest{*state, digest});
    return digest;
}

} // namespace velmora
