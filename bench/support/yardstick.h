#pragma once

#include <functional>
#include <string>

namespace velmora::bench {

/// The wall-clock seconds that `work` takes.
double secondsOf(const std::function<void()>& work);

/// Prints one line for each figure and remembers whether all stayed within their limits.
class Report {
public:
    /// Sets up whatever it needs, and returns the seconds that the part of interest took.
    using Run = std::function<double()>;

    explicit Report(const std::string& title);

    /// Runs `work` and `yardstick` in turn, `pairs` times, and reports the pair with the median ratio.
    void ratio(const std::string& name, const Run& work, const Run& yardstick, double limit, int pairs = 5);

    /// A figure that is not a ratio of times.
    void figure(const std::string& name, double value, const std::string& unit, double limit);

    /// What `main` returns.
    int status() const { return missed_ ? 1 : 0; }

private:
    const char* judge(double value, double limit);

    bool missed_ = false;
};

} // namespace velmora::bench
