#pragma once

#include "platform/dates.h"
#include "platform/path.h"

#include <QString>

#include <optional>
#include <string>

namespace velmora {

/// The `--qa-…` options, with which a script drives the interface.
struct LaunchOptions {
    /// A projects folder of the script's own. Such a run may go on beside the user's Velmora, and leaves the calendar
    /// and the cards alone unless `calendar` and `watch` ask for them.
    std::optional<Path> projects;
    std::optional<Path> ledger;
    /// Start with the main window instead of the panel, and with `settings` its settings sheet.
    bool window = false;
    bool settings = false;
    bool watch = false;
    bool calendar = false;
    /// Reviewed at launch.
    std::optional<Path> source;
    /// The start of the names of the recorded frames.
    std::optional<std::string> record;
    /// The project name to put into the new-shoot form, `delay` after launch; `create` then copies that shoot.
    std::optional<QString> form;
    Seconds delay{4};
    bool create = false;

    static LaunchOptions fromArguments();
};

} // namespace velmora
