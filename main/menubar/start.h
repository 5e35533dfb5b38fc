#pragma once

namespace velmora {

/// Runs the application on the calling thread, which must be the main one, and returns its exit status once the user
/// has quit. Where another instance runs, that one comes forward and this returns at once. Without a display it ends
/// the process with status 1 and one line on standard error.
int startApplication();

} // namespace velmora
