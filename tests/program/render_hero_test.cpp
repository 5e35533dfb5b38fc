/*
 * Runs the program's frame export into a temporary folder and checks the PNG files, the errors and
 * the exit. With an instant copy there are 240 frames, numbered from 0, and the step decides which
 * are written: 60 gives 0, 60, 120 and 180. The failing cases must each report in a single line.
 */
#include "support/program.h"
#include "support/scoped_variable.h"
#include "support/testing.h"

#include <QImage>

#include <algorithm>

namespace velmora::test {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

class RenderHero : public testing::Test {
protected:
    /// Of an instant copy, which has 240 frames.
    ProgramRun render(const std::string& prefix, const std::string& step) const {
        return runVelmora({"--render-hero", folder / prefix, "--copy-seconds", "0", "--frame-step", step});
    }

    static void expectFailure(const ProgramRun& run, const std::string& words) {
        EXPECT_FALSE(run.succeeded);
        EXPECT_THAT(run.errors, HasSubstr(words));
        EXPECT_EQ(std::ranges::count(run.errors, '\n'), 1) << run.errors;
    }

    TempFolder folder;

    /// ASan's slow unwinder deadlocks once the software renderer has compiled a shader.
    const ScopedVariable unwinder{"ASAN_OPTIONS", qgetenv("ASAN_OPTIONS") + ":fast_unwind_on_malloc=1"};
};

TEST_F(RenderHero, WritesTheSameFramesWhateverTheStep) {
    // A long file already in the place of a frame. If it were overwritten without being cut, its
    // tail would remain and the comparison below would fail.
    writeFile(folder / "b-0120.png", std::string(3'000'000, 'x'));

    // The prefix looks like format placeholders and must reach the file names unchanged.
    ASSERT_TRUE(render("%s%n%1", "60").succeeded);
    // A negative step gives the same frames as the positive one, here 0 and 120.
    ASSERT_TRUE(render("b", "-120").succeeded);

    EXPECT_THAT(listTree(folder.path()), ElementsAre("%s%n%1-0000.png", "%s%n%1-0060.png", "%s%n%1-0120.png",
                                                     "%s%n%1-0180.png", "b-0000.png", "b-0120.png"));
    // Compared inside EXPECT_TRUE so that a failure does not print the bytes of both pictures.
    EXPECT_TRUE(readFile(folder / "b-0120.png") == readFile(folder / "%s%n%1-0120.png"));
    const QImage idle(pathText(folder / "b-0000.png"));
    ASSERT_EQ(idle.size(), QSize(760, 800));
    // The picture's corner is transparent and a point well inside it is opaque.
    EXPECT_EQ(idle.pixelColor(0, 799).alpha(), 0);
    EXPECT_EQ(idle.pixelColor(380, 320).alpha(), 255);
}

TEST_F(RenderHero, NeedsNothingThatTheEnvironmentNames) {
    const ScopedVariable platform("QT_QPA_PLATFORM", "xcb");
    const ScopedVariable eglPlatform("EGL_PLATFORM", "x11");
    const ScopedVariable display("DISPLAY", ":9999");
    const ScopedVariable runtime("XDG_RUNTIME_DIR", "/dev/null");

    // A step as long as the whole sequence leaves only frame 0.
    const ProgramRun run = render("a", "240");

    EXPECT_TRUE(run.succeeded);
    EXPECT_EQ(run.output + run.errors, "");
    EXPECT_THAT(listTree(folder.path()), ElementsAre("a-0000.png"));
}

TEST_F(RenderHero, GoesOnPastAFrameThatCannotBeWrittenAndThenFails) {
    // A folder under the frame's name makes writing it fail, while its neighbours can still be
    // written.
    createFolders(folder / "a-0000.png");

    expectFailure(render("a", "120"), "1 of 2. Could not write “" + (folder / "a-0000.png").native());
    EXPECT_THAT(listTree(folder.path()), ElementsAre("a-0000.png/", "a-0120.png"));
}

TEST_F(RenderHero, FailsWithoutAGraphicsDriver) {
    // GLVND takes its list of EGL drivers from this variable, and an empty file leaves it none.
    const ScopedVariable drivers("__EGL_VENDOR_LIBRARY_FILENAMES", "/dev/null");

    expectFailure(render("a", "120"), "OpenGL ES 3");
    EXPECT_THAT(listTree(folder.path()), IsEmpty());
}

TEST_F(RenderHero, RefusesUnusableTimingBeforeRendering) {
    // A step of 0 would never get past the first frame.
    expectFailure(render("a", "0"), "--frame-step");
    expectFailure(runVelmora({"--render-hero", folder / "a", "--copy-seconds", "nan"}), "--copy-seconds");
    EXPECT_THAT(listTree(folder.path()), IsEmpty());
}

} // namespace
} // namespace velmora::test
