#pragma once

#include <string>

namespace velmora {

/// Writes one warning to the system log, if there is one. Any thread.
void logToSystem(const std::string& message);

} // namespace velmora
