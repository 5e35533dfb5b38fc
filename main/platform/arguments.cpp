/*
 * Keeps the process's command line in one unlocked global, which both lookups search from the
 * front for an exact match.
 */
#include "platform/arguments.h"

#include <algorithm>

namespace velmora {
namespace {

std::vector<std::string> commandLine;

} // namespace

void setArguments(std::vector<std::string> arguments) {
    commandLine = std::move(arguments);
}

std::optional<std::string> argument(std::string_view option) {
    auto match = std::ranges::find(commandLine, option);
    // Steps forward only after a match, because the end iterator must not be advanced.
    if (match == commandLine.end() || ++match == commandLine.end())
        return std::nullopt;
    return *match;
}

bool hasArgument(std::string_view option) {
    return std::ranges::find(commandLine, option) != commandLine.end();
}

} // namespace velmora
