#pragma once

#include "platform/path.h"

// Hands things over to the user's desktop. Each call returns at once, and what it starts outlives this process. Where
// the desktop has nothing to offer, nothing happens.

namespace velmora {

/// Shows a folder in the file manager, or a file in its default application.
void openInDefaultApplication(const Path& item);

/// Opens the settings in which accounts, and with them calendars, are added.
void openOnlineAccountsSettings();

} // namespace velmora
