#include "platform/file.h"
#include "proxies/proxy_process.h"
#include "support/testing.h"

#include <sys/resource.h>

#include <csignal>

namespace velmora {
namespace {

using namespace test;
using testing::ElementsAre;

const std::string failed = "Proxy helper failed. Verified footage is safe. ";
const std::string tooLong = "The proxy helper took too long. Verified footage is safe; retry proxies later.";
const std::string stopped =
    "Proxy creation stopped. Verified footage and completed proxies are kept; run the import again to continue.";

std::string runScript(const std::string& script, const LineReader& reader = {}, const Cancellation& cancel = {},
                      Seconds timeout = Seconds(120)) {
    return proxyProcess("/bin/sh", {"-c", script}, cancel, timeout, reader);
}

std::string repeated(const std::string& text, int count) {
    return QString::fromStdString(text).repeated(count).toStdString();
}

/// False for a process that has ended, whether or not anybody has collected its status.
bool isRunning(int process) {
    try {
        return readFile("/proc/" + std::to_string(process) + "/status").find("State:\tZ") == std::string::npos;
    } catch (const SystemError&) {
        return false;
    }
}

long peakKilobytes() {
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

TEST(ProxyProcess, ExplainsAFailureByTheEndOfStandardError) {
    const std::pair<std::string, std::string> cases[] = {
        {"echo result; exit 1", ""},
        {R"(printf '1\n\n3\n\n4\n5\n' >&2; exit 1)", "3 4 5"},
        {"echo dying >&2; kill -KILL $$", "dying"},
        {R"(printf 'a\377b' >&2; exit 1)", "a\uFFFDb"},
        {"printf '🎬%.0s' $(seq 800) >&2; exit 1", repeated("🎬", 700)},
        // Only the last 16 KiB count.
        {"printf 'a%.0s' $(seq 23617) >&2; printf 'b%.0s' $(seq 16383) >&2; exit 1", "a" + repeated("b", 699)},
    };
    for (const auto& [script, detail] : cases)
        EXPECT_EQ(thrownBy([&script = script] { runScript(script); }), failed + detail) << script;
    EXPECT_THROW(proxyProcess("/nowhere/ffmpeg", {}, {}, Seconds(1)), SystemError);
}

TEST(ProxyProcess, PassesOnWholeLinesOnly) {
    const TempFolder folder;
    const Path firstSeen = folder / "seen";
    std::vector<std::string> lines;
    const std::string output = runScript(R"(printf 'one\ntw'; until [ -e )" + firstSeen.native() +
                                             R"( ]; do sleep 0.01; done; printf 'o\r\n\nunfinished')",
                                         [&](std::string_view line) {
                                             lines.emplace_back(line);
                                             writeFile(firstSeen);
                                         });
    EXPECT_THAT(lines, ElementsAre("one", "two\r", ""));
    EXPECT_EQ(output, "one\ntwo\r\n\nunfinished");
}

TEST(ProxyProcess, StaysSmallWhenBothPipesAreFlooded) {
    const long before = peakKilobytes();
    size_t lines = 0;
    size_t longest = 0;
    const std::string output =
        runScript("head -c 200000000 /dev/zero >&2 & head -c 200000000 /dev/zero; echo; seq 1000; wait",
                  [&](std::string_view line) {
                      ++lines;
                      longest = std::max(longest, line.size());
                  });
    EXPECT_EQ(lines, 1001U);
    EXPECT_LE(longest, 128U << 10);
    EXPECT_GE(output.size(), 4U << 20);
    EXPECT_LT(output.size(), (4U << 20) + (64U << 10));
    EXPECT_LT(peakKilobytes() - before, 120'000);
}

TEST(ProxyProcess, LeavesNothingRunningOfAToolThatWillNotStop) {
    for (const bool cancelling : {true, false}) {
        const Cancellation cancel;
        std::vector<int> processes;
        const auto noteProcess = [&](std::string_view line) {
            processes.push_back(std::stoi(std::string(line)));
            if (cancelling)
                cancel.cancel();
        };
        EXPECT_EQ(thrownBy([&] {
                      runScript("trap '' TERM; yes >&2 & printf '%s\\n%s\\n' $$ $!; wait", noteProcess, cancel,
                                Seconds(cancelling ? 120 : 2));
                  }),
                  cancelling ? stopped : tooLong);
        EXPECT_EQ(processes.size(), 2U);
        EXPECT_TRUE(waitUntil([&] { return std::ranges::none_of(processes, isRunning); }));
    }
}

TEST(ProxyProcess, TheToolDiesWithAKilledProgram) {
    const TempFolder folder;
    const auto dieMeanwhile = [&](std::string_view tool) {
        writeFile(folder / "tool", tool);
        std::raise(SIGKILL);
    };
    EXPECT_EXIT(runScript("echo $$; exec sleep 200", dieMeanwhile), testing::KilledBySignal(SIGKILL), "");
    EXPECT_TRUE(waitUntil([&] { return !isRunning(std::stoi(readFile(folder / "tool"))); }));
}

TEST(ProxyProcess, CancellationOutranksSuccessAndPreventsAStart) {
    const Cancellation cancel;
    EXPECT_EQ(thrownBy([&] {
                  runScript(
                      "echo done", [&](std::string_view) { cancel.cancel(); }, cancel);
              }),
              stopped);
    EXPECT_EQ(thrownBy([&] { proxyProcess("/nowhere/ffmpeg", {}, cancel, Seconds(1)); }),
              thrownBy([&] { cancel.check(); }));
}

TEST(ProxyProcess, GivesTheToolNoLockAndNoInput) {
    const TempFolder folder;
    const auto lock = FileLock::tryAcquire(folder / "proxy.lock");
    const std::string descriptors = runScript("ls -l /proc/$$/fd");
    EXPECT_THAT(descriptors, testing::HasSubstr("0 -> /dev/null"));
    EXPECT_THAT(descriptors, testing::Not(testing::HasSubstr("proxy.lock")));
}

} // namespace
} // namespace velmora
