#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace velmora {

/// Keeps the command line, program path included. Called once, before any other thread exists.
void setArguments(std::vector<std::string> arguments);

/// The argument after the first one equal to `option`; none if there is no such argument or it stands last.
std::optional<std::string> argument(std::string_view option);

bool hasArgument(std::string_view option);

} // namespace velmora
