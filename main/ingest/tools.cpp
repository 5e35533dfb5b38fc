/*
 * Runs helper programs under a time limit and finds the media tools. A run passes three checks in
 * order: the program exits in time, its streams finish, and it reports success. Only then is the
 * collected output returned.
 */
#include "ingest/tools.h"

#include "ingest/project_error.h"
#include "platform/child_process.h"
#include "platform/file_info.h"
#include "platform/workers.h"

#include <algorithm>

namespace velmora {
namespace {

// Also the longest that a closing application goes unnoticed during a wait.
constexpr Seconds pollInterval(0.1);
constexpr Seconds grace(2);
constexpr Seconds waitForOutput(2);

/// Gives up early when the application is closing, so that quitting never sits out a long time-out.
bool endsInTime(ChildProcess& child, Seconds timeout) {
    const auto start = std::chrono::steady_clock::now();
    for (Seconds left = timeout; !child.waitForExit(std::min(left, pollInterval));) {
        // Measured from the start, so delays between polls do not add up to a longer time-out.
        left = timeout - (std::chrono::steady_clock::now() - start);
        if (left <= Seconds::zero() || Workers::closing())
            return false;
    }
    return true;
}

} // namespace

std::string runProcess(const Path& program, const std::vector<std::string>& arguments, Seconds timeout,
                       std::optional<std::string> input) {
    std::string output;
    // `output` is declared before the child because the callback writes to it by reference and it
    // must outlive the child.
    ChildProcess child(program, arguments,
                       {.input = std::move(input), .output = [&](std::string_view chunk) { output += chunk; }});
    if (!endsInTime(child, timeout)) {
        child.stop(grace);
        throw fail("The helper took too long. Try again or continue manually.");
    }
    // An exited program may still have output in transit, so its end alone does not make the
    // result whole.
    if (!child.waitForStreams(waitForOutput))
        throw fail("The helper did not finish returning its result.");
    if (!child.succeeded())
        throw fail("The helper could not complete this request.");
    return output;
}

std::optional<Path> mediaTool(const std::string& name, const std::vector<Path>& folders) {
    for (const Path& folder : folders)
        if (isExecutableFile(folder / name))
            return folder / name;
    return std::nullopt;
}

} // namespace velmora
