#pragma once

#include "platform/path.h"

#include <string>
#include <unordered_set>

namespace velmora {

/// A synced file is still lost in a power cut if its name is, or the name of any folder above it. Whoever made those
/// may never have synced them. This does, and remembers which it has done, so keep one only for one piece of work.
class DurableNames {
public:
    /// Makes the name of what exists at `path` durable, and those above it on its volume. Throws `SystemError`.
    void secure(const Path& path);

private:
    std::unordered_set<std::string> secured_;
};

} // namespace velmora
