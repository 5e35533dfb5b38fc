/*
 * Times work with a clock that is never set back, and prints each figure with its limit. Both
 * kinds of figure pass through judge, and one miss there is kept for the exit status.
 */
#include "support/yardstick.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

namespace velmora::bench {

double secondsOf(const std::function<void()>& work) {
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

Report::Report(const std::string& title) {
    // Shows each line as it is printed even when the output goes to a pipe; it must precede the
    // first output.
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    std::printf("%s\n", title.c_str());
}

void Report::ratio(const std::string& name, const Run& work, const Run& yardstick, double limit, int pairs) {
    struct Pair {
        double work;
        double yardstick;
        double ratio() const { return work / yardstick; }
    };
    std::vector<Pair> runs(pairs);
    // The braces fix the order, work before yardstick. Running one right after the other lets a
    // slow spell of the machine hit both.
    std::ranges::generate(runs, [&] { return Pair{work(), yardstick()}; });
    std::ranges::sort(runs, {}, &Pair::ratio);
    // This is index 2 of 5 pairs and 1 of 3; an even number takes the upper middle. There must be
    // at least one pair.
    const Pair& median = runs[runs.size() / 2];
    std::printf("  %-58s %9.2f ms / %9.2f ms = %5.2f  (at most %g) %s\n", name.c_str(), median.work * 1000,
                median.yardstick * 1000, median.ratio(), limit, judge(median.ratio(), limit));
}

void Report::figure(const std::string& name, double value, const std::string& unit, double limit) {
    std::printf("  %-58s %9.2f %s  (at most %g) %s\n", name.c_str(), value, unit.c_str(), limit, judge(value, limit));
}

const char* Report::judge(double value, double limit) {
    const bool met = value <= limit;
    missed_ |= !met;
    return met ? "ok" : "MISSED";
}

} // namespace velmora::bench
