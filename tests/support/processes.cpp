/*
 * Reads a process's state from /proc, where a missing entry means that it is gone.
 */
#include "support/processes.h"

#include "platform/error.h"
#include "platform/file_operations.h"

namespace velmora::test {

bool isRunning(int process) {
    try {
        const std::string status = readFile(Path("/proc") / std::to_string(process) / "status");
        // A process that ended uncollected keeps its entry, in state Z.
        return status.find("State:\tZ") == std::string::npos;
    } catch (const SystemError&) {
        return false;
    }
}

} // namespace velmora::test
