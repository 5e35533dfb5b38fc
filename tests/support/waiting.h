#pragma once

#include "platform/dates.h"

#include <functional>

namespace velmora::test {

/// Runs the event loop until `condition` holds. False if it still does not after `limit`.
[[nodiscard]] bool waitUntil(const std::function<bool()>& condition, Seconds limit = Seconds(60));

} // namespace velmora::test
