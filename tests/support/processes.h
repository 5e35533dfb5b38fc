#pragma once

namespace velmora::test {

/// False for a process that has ended, whether or not anybody has collected its status.
bool isRunning(int process);

} // namespace velmora::test
