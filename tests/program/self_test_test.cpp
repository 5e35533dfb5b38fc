#include "ingest/prefs.h"
#include "support/program.h"
#include "support/scoped_variable.h"
#include "support/testing.h"

namespace velmora::test {
namespace {

using testing::EndsWith;
using testing::IsEmpty;

/// Runs the mode with a temporary folder of its own, in which it must leave nothing. Nor may it write to the home
/// folder.
ProgramRun runSelfTest(const std::vector<std::string>& arguments = {"--queue-self-test", "--self-test"}) {
    const std::vector<std::string> home = listTree(homeFolder());
    const TempFolder scratch;
    const ScopedVariable temporary("TMPDIR", scratch.path().c_str());
    ProgramRun run = runVelmora(arguments);
    EXPECT_THAT(listTree(scratch.path()), IsEmpty());
    EXPECT_EQ(listTree(homeFolder()), home);
    return run;
}

TEST(SelfTest, PassesAndEverySummaryCountsItsLines) {
    const ProgramRun run = runSelfTest();
    ASSERT_TRUE(run.succeeded) << run.output << run.errors;
    EXPECT_EQ(run.errors, "");

    const QStringList lines = QString::fromStdString(run.output).chopped(1).split('\n');
    EXPECT_EQ(lines.value(7), R"(PASS invalid or duplicate name "x\ny")");
    EXPECT_EQ(lines.value(64), "ALL 64 CHECKS PASSED. Synthetic fixture removed on exit.");
    EXPECT_EQ(lines.value(77), "ALL 12 QUEUE STORAGE CHECKS PASSED; fixture removed.");
    EXPECT_EQ(lines.value(102), "ALL 24 PROXY CHECKS PASSED");
    int passed = 0;
    for (const QString& line : lines) {
        if (line.startsWith("PASS "))
            ++passed;
        else
            EXPECT_EQ(line.section(' ', 0, 1), "ALL " + QString::number(std::exchange(passed, 0)));
    }
    EXPECT_EQ(passed, 0);
}

TEST(SelfTest, StopsAtTheFirstCheckThatFails) {
    Prefs::store().set("cameraFolders", QString("Other, FX3, A7RV, Drone"));
    const ProgramRun run = runSelfTest();
    EXPECT_FALSE(run.succeeded);
    EXPECT_THAT(run.output, EndsWith("PASS camera proxies are never guessed from filename or resolution\n"));
    EXPECT_EQ(run.errors, "FAIL: ProjectError(message: \"routing helper cannot inject camera path components\")\n");
}

TEST(QueueSelfTest, PassesWithoutADisplay) {
    const ScopedVariable platform("QT_QPA_PLATFORM", "xcb");
    const ProgramRun run = runSelfTest({"--queue-self-test"});
    ASSERT_TRUE(run.succeeded) << run.output << run.errors;
    EXPECT_EQ(run.errors, "");

    const QStringList lines = QString::fromStdString(run.output).chopped(1).split('\n');
    EXPECT_EQ(lines.filter("PASS batch: ").size(), 14);
    EXPECT_EQ(lines.value(4), "PASS batch: sequential batch finishes all shoots: ");
    EXPECT_EQ(lines.mid(14), QStringList{"ALL 14 BATCH WORKFLOW CHECKS PASSED; fixture removed."});
}

TEST(QueueSelfTest, ReportsWhyABatchStopped) {
    Prefs::store().set("cameraFolders", QString("FX3, Drone"));
    const ProgramRun run = runSelfTest({"--queue-self-test"});
    EXPECT_FALSE(run.succeeded);
    EXPECT_EQ(run.errors, "FAIL: ProjectError(message: \"Queue integration failed: sequential batch finishes all "
                          "shoots: Choose a camera folder.\")\n");
}

} // namespace
} // namespace velmora::test
