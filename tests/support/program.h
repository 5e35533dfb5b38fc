#pragma once

#include <string>
#include <vector>

namespace velmora::test {

struct ProgramRun {
    bool succeeded = false;
    std::string output;
    std::string errors;
};

/// Runs the real `velmora` to its end, in this process's environment and working folder.
ProgramRun runVelmora(const std::vector<std::string>& arguments);

} // namespace velmora::test
