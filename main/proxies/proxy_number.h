#pragma once

#include "platform/json_fwd.h"

#include <optional>

// Numbers as FFprobe writes them. The results need not be finite.

namespace velmora {

/// A number, or a text that is one number and nothing else.
std::optional<double> proxyNumber(const Json& value);

/// A text such as "30000/1001", "4:3" or "25"; 0 for anything else.
double proxyRatio(const Json& value);

} // namespace velmora
