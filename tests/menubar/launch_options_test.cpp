/*
 * Checks how the start delay is read from the command line.
 */
#include "menubar/launch_options.h"
#include "platform/arguments.h"
#include "support/testing.h"

namespace velmora {
namespace {

TEST(LaunchOptions, DelayIsFourSecondsUnlessItIsANumber) {
    // Negative values rise to 0, huge ones are capped at 1814400 s (21 days), and text that is not
    // purely a finite number gives 4.
    const std::pair<const char*, double> cases[] = {{"0.5", 0.5}, {"-3", 0},  {"abc", 4},        {" 1", 4},
                                                    {"1s", 4},    {"nan", 4}, {"1e300", 1814400}};
    for (const auto& [word, seconds] : cases) {
        setArguments({"velmora", "--qa-delay", word});
        EXPECT_EQ(LaunchOptions::fromArguments().delay.count(), seconds) << word;
    }
}

} // namespace
} // namespace velmora
