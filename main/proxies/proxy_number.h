#pragma once

#include <optional>
#include <string_view>

// Numbers as FFmpeg and FFprobe write them, read the same in every locale. The results need not be finite.

namespace velmora {

/// None unless the whole of `text` is one number, without surrounding space.
std::optional<double> proxyNumber(std::string_view text);

/// "30000/1001", "4:3" or a plain number; 0 for anything else.
double proxyRatio(std::string_view text);

} // namespace velmora
