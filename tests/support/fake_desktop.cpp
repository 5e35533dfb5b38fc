/*
 * Puts scripts in place of desktop programs and reads back the shared log to which each call adds
 * a line.
 */
#include "support/fake_desktop.h"

#include "support/waiting.h"

#include <algorithm>
#include <fstream>

namespace velmora::test {

FakeDesktop::FakeDesktop(const std::vector<std::string>& programs) {
    // The script splits its own path: run as /tmp/x/xdg-open with the argument a, it appends
    // "xdg-open a" to /tmp/x/calls.
    for (const std::string& program : programs)
        writeScript(folder_ / program, R"(echo "${0##*/}" "$@" >> "${0%/*}/calls")");
}

std::vector<std::string> FakeDesktop::calls() const {
    std::vector<std::string> lines;
    // Before the first call there is no log, and the result is empty.
    std::ifstream log(folder_ / "calls");
    for (std::string line; std::getline(log, line);)
        lines.push_back(line);
    return lines;
}

bool FakeDesktop::opens(const Path& item) const {
    return waitUntil([&] { return std::ranges::count(calls(), "xdg-open " + toFileURL(item)) > 0; });
}

} // namespace velmora::test
