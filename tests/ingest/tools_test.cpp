/*
 * Runs real shell commands through runProcess to pin down what reaches the child, what comes back,
 * and which sentence each failure throws, then checks how mediaTool picks a program from a list of
 * folders. Most scripts go through shell(), whose generous default timeout is shortened where the
 * timeout itself is tested.
 */
#include "ingest/tools.h"
#include "platform/file_info.h"
#include "platform/workers.h"
#include "support/testing.h"

#include <fcntl.h>
#include <sys/wait.h>

namespace velmora::test {
namespace {

constexpr auto tooLong = "The helper took too long. Try again or continue manually.";
// At 8 MiB this exceeds what a pipe buffers, so runProcess has to write input and read output by
// turns; with cat, writing everything first would block both sides.
const std::string muchInput(8 << 20, 'x');

std::string shell(const std::string& script, Seconds timeout = Seconds(60), std::optional<std::string> input = {}) {
    return runProcess("/bin/sh", {"-c", script}, timeout, std::move(input));
}

bool noChildLeft() {
    // With WNOHANG, waitpid returns 0 for a running child and a process ID for an exited one; only
    // ECHILD means that there is none.
    return ::waitpid(-1, nullptr, WNOHANG) < 0 && errno == ECHILD;
}

TEST(RunProcess, PassesArgumentsInputAndOutputUnchanged) {
    EXPECT_EQ(runProcess("/bin/echo", {"$HOME; *", "a  b"}), "$HOME; * a  b\n");
    EXPECT_EQ(shell("cat; echo noise >&2"), "");
    EXPECT_TRUE(shell("cat", Seconds(60), muchInput) == muchInput);
    // The child closes its input unread, and the broken pipe must not count as a failure.
    EXPECT_EQ(shell("exec <&-; echo done", Seconds(60), muchInput), "done\n");
}

TEST(RunProcess, EachFailureHasItsSentenceAndLeavesNoChild) {
    EXPECT_EQ(thrownBy([] { runProcess("/no/such/tool", {}); }),
              "Could not start “/no/such/tool”: No such file or directory.");
    EXPECT_EQ(thrownBy([] { shell("echo result; exit 1"); }), "The helper could not complete this request.");
    EXPECT_EQ(thrownBy([] { shell("kill -9 $$"); }), "The helper could not complete this request.");
    // The shell exits at once, but the background sleep still holds the output pipe open, so its
    // end never comes.
    EXPECT_EQ(thrownBy([] { shell("sleep 600 &"); }), "The helper did not finish returning its result.");
    EXPECT_EQ(thrownBy([] { shell("sleep 600", Seconds(0.2), muchInput); }), tooLong);
    // An ignored TERM stays ignored in the sleep that the shell starts, so asking politely cannot
    // end it.
    EXPECT_EQ(thrownBy([] { shell("trap '' TERM; sleep 600", Seconds(0.2)); }), tooLong);
    EXPECT_TRUE(noChildLeft());
}

TEST(RunProcess, TheChildInheritsNoDescriptorEvenFromACarelessLibrary) {
    // F_DUPFD leaves close-on-exec unset, so this descriptor would pass to the child unless
    // runProcess prevents it.
    const int careless = ::fcntl(STDOUT_FILENO, F_DUPFD, 100);
    EXPECT_EQ(shell("test -e /proc/self/fd/" + std::to_string(careless) + " || echo closed"), "closed\n");
    ::close(careless);
}

TEST(RunProcess, DoesNotHoldUpQuitting) {
    const TempFolder root;
    std::string outcome;
    {
        Workers worker("test", 1);
        worker.run([&] {
            outcome = thrownBy([&] { shell("touch " + (root / "started").native() + "; sleep 900", Seconds(900)); });
        });
        // The shell must be running before the block ends. Destroying the worker then has to cut
        // the 900 seconds short, and outcome may be read only once its thread is done.
        ASSERT_TRUE(waitUntil([&] { return pathExists(root / "started"); }));
    }
    EXPECT_EQ(outcome, tooLong);
}

TEST(MediaTool, TakesTheFirstExecutableFile) {
    const TempFolder root;
    // Neither a file without execute permission nor a folder of the right name may be taken, so
    // the third entry wins.
    writeFile(root / "plain/ffprobe");
    createFolders(root / "folder/ffprobe");
    for (const char* tool : {"first/ffprobe", "second/ffprobe"})
        permissions(writeFile(root / tool), std::filesystem::perms::owner_all);
    const std::vector folders{root / "plain", root / "folder", root / "first", root / "second"};
    EXPECT_EQ(mediaTool("ffprobe", folders), root / "first/ffprobe");
    EXPECT_EQ(mediaTool("sh", folders), std::nullopt);
}

} // namespace
} // namespace velmora::test
