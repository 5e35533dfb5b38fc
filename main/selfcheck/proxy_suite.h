#pragma once

namespace velmora {

/// Has the real FFmpeg make small movies and the real engine make their proxies. Prints a line for each check that
/// holds and throws at the first that does not.
void runProxyTests();

} // namespace velmora
