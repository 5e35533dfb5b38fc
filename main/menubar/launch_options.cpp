/*
 * Reads the command line into LaunchOptions. Flags count by their presence, while an absent path
 * or text stays empty and an unreadable delay leaves the default of the struct.
 */
#include "menubar/launch_options.h"

#include "platform/arguments.h"

#include <algorithm>
#include <cmath>

namespace velmora {
namespace {

std::optional<Path> pathArgument(std::string_view option) {
    const auto value = argument(option);
    return value ? std::optional(standardized(*value)) : std::nullopt;
}

std::optional<QString> textArgument(std::string_view option) {
    const auto value = argument(option);
    return value ? std::optional(QString::fromStdString(*value)) : std::nullopt;
}

/// None unless the whole word is a number. Limited to what a timer can count.
std::optional<Seconds> delayArgument(std::string_view option) {
    const QString text = textArgument(option).value_or("");
    bool isNumber = false;
    const double seconds = text.toDouble(&isNumber);
    if (!isNumber || text != text.trimmed() || std::isnan(seconds))
        return std::nullopt;
    // "-2" becomes 0 and "inf" becomes three weeks, which is 1,814,400,000 milliseconds and still
    // fits a 32-bit int.
    return std::clamp<Seconds>(Seconds(seconds), {}, std::chrono::weeks(3));
}

} // namespace

LaunchOptions LaunchOptions::fromArguments() {
    LaunchOptions options{.projects = pathArgument("--qa-projects"),
        .ledger = pathArgument("--qa-ledger"),
        .window = hasArgument("--qa-window"),
        .settings = hasArgument("--qa-settings"),
        .watch = hasArgument("--qa-watch"),
        .calendar = hasArgument("--qa-calendar"),
        .source = pathArgument("--qa-source"),
        .record = argument("--qa-record"),
        .form = textArgument("--qa-form"),
        .create = hasArgument("--qa-create")};
    options.delay = delayArgument("--qa-delay").value_or(options.delay);
    return options;
}

} // namespace velmora
