#pragma once

#include "ingest/proxy_preset.h"
#include "platform/dates.h"
#include "platform/path.h"
#include "proxies/proxy_media.h"

#include <QSize>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace velmora {

/// Receipts name the recipe that their proxy was made by. Raise this when a change makes older proxies unfit for reuse.
inline constexpr int currentProxyRecipe = 1;

/// How the proxy of one movie is made and judged. It only calculates: nothing here runs a tool or looks at a disk.
class ProxyRecipe {
public:
    ProxyRecipe(ProxyMediaInfo original, ProxyPreset preset);

    /// The displayed picture fitted into the preset's frame, never enlarged, with even sides.
    QSize outputSize() const { return size_; }

    /// A generous estimate of the proxy's bytes, with a reserve. Throws `ProjectError` if it is beyond counting.
    std::int64_t spaceNeeded() const;

    std::vector<std::string> encodeArguments(const Path& original, const Path& output) const;
    Seconds encodeTimeLimit() const;

    /// The share of the movie, from 0 to 1, that a line of the encoder's output reports as done.
    std::optional<double> encodedShare(std::string_view line) const;

    /// Whether `proxy` is ProRes Proxy of the output size, with the original's timing, sound and timecode.
    bool isFaithful(const ProxyMediaInfo& proxy) const;

    /// These make FFmpeg read every frame of `output`, and fail if it cannot.
    static std::vector<std::string> decodeArguments(const Path& output);
    Seconds decodeTimeLimit() const;

private:
    ProxyMediaInfo original_;
    QSize size_;
};

} // namespace velmora
