#pragma once

#include <nlohmann/json_fwd.hpp>

namespace velmora {

/// Headers name the type through this file; only sources pay for compiling "platform/json.h".
using Json = nlohmann::json;

} // namespace velmora
