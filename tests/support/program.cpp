/*
 * Runs the built program as a child process and gathers what it writes.
 */
#include "support/program.h"

#include "platform/child_process.h"
#include "support/sandbox.h"

#include <stdexcept>

namespace velmora::test {

ProgramRun runVelmora(const std::vector<std::string>& arguments) {
    // Declared before the child, whose callbacks write into it, so it outlives them.
    ProgramRun run;
    ChildProcess child(programPath(), arguments,
                       {.output = [&](std::string_view chunk) { run.output += chunk; },
                        .errors = [&](std::string_view chunk) { run.errors += chunk; }});
    // Output can still be in the pipes after the exit, so the streams are awaited too.
    if (!child.waitForExit(Seconds(280)) || !child.waitForStreams(Seconds(10)))
        throw std::runtime_error("velmora did not end: " + run.errors);
    run.succeeded = child.succeeded();
    return run;
}

} // namespace velmora::test
