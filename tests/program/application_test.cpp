/*
 * Starts the built program as a child process and judges it by its exit, its output and the files
 * it leaves. Text reaches the tests through an output callback, so a test waits for the streams to
 * end, or stops the child, before comparing. The cases cover a start without a display, a launch
 * after a kill, and a scripted import that also saves pictures of its window.
 */
#include "ingest/projects.h"
#include "platform/child_process.h"
#include "platform/file_info.h"
#include "support/program.h"
#include "support/testing.h"

#include <QImage>

#include <cstdlib>

// The application without a display and without any bus.

namespace velmora {
namespace {

using test::waitUntil;

TEST(Application, SaysInOneLineThatItHasNoDisplay) {
    ::unsetenv("QT_QPA_PLATFORM");
    std::string report;
    // The shell gets the program's path as `$0`, joins its error stream to its output and appends
    // the exit status, so one string holds the message and the status.
    ChildProcess shell("/bin/sh", {"-c", R"("$0" 2>&1; echo "status $?")", test::programPath()},
                       {.output = [&](std::string_view chunk) { report += chunk; }});
    ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    ASSERT_TRUE(shell.waitForStreams(Seconds(60)));
    EXPECT_EQ(report, "Velmora cannot open a display. Start it from a desktop session.\nstatus 1\n");
}

TEST(Application, AKilledInstanceDoesNotBlockTheNextLaunch) {
    const Path socket = Path(std::getenv("XDG_RUNTIME_DIR")) / "velmora.socket";
    // Without a socket file this yields the number of a default FileInfo, which the wait below
    // takes for "not there yet".
    const auto socketNumber = [&] { return tryFileInfo(socket).value_or(FileInfo()).number; };
    std::uint64_t left = 0;
    for (int launch = 0; launch < 2; ++launch) {
        // Going out of scope kills it.
        ChildProcess running(test::programPath(), {}, {});
        // In the second round the killed instance's socket file may still lie there, so its number
        // in `left` must not count. Only a different, nonzero number shows that the new instance
        // has made its own.
        ASSERT_TRUE(waitUntil([&] { return socketNumber() != left && socketNumber() != 0; }));
        left = socketNumber();
        EXPECT_TRUE(test::runVelmora({}).succeeded) << "a further launch ends by itself";
        EXPECT_FALSE(running.waitForExit(Seconds(0)));
    }
}

TEST(Application, AScriptRecordsTheFormAndCopiesAShoot) {
    const test::TempFolder folder;
    const Path clip = test::writeFile(folder / "Card/DCIM/A.JPG", "photo");
    setModificationTime(clip, std::chrono::sys_days(std::chrono::year(2025) / 3 / 4));
    createFolders(templateURL(folder / "Projects"));
    std::string output;
    ChildProcess velmora(test::programPath(),
                         {"--qa-projects", folder / "Projects", "--qa-ledger", folder / "State/imports.json",
                          "--qa-source", folder / "Card", "--qa-record", folder / "frame", "--qa-calendar", "--qa-form",
                          "1 Elm Road", "--qa-create"},
                         {.output = [&](std::string_view chunk) { output += chunk; }});
    // The short wait for the exit also paces the polling, and it ends the wait early if the
    // program quits without writing the file.
    ASSERT_TRUE(
        waitUntil([&] { return velmora.waitForExit(Seconds(0.01)) || pathExists(folder / "State/last-import.txt"); }));
    velmora.stop(Seconds(5));

    // The day is the modification time given to the clip above, 4 March 2025.
    EXPECT_EQ(
        output,
        "calendar allowed=false calendars=0 day=2025-03-04 00:00:00 +0000 bookings=0 matched=false name=1 Elm Road\n");
    EXPECT_THAT(test::listTree(folder / "Projects/1 Elm Road"), testing::Contains(testing::EndsWith("/A.JPG")));
    EXPECT_FALSE(pathExists(supportURL()));

    std::vector<int> widths;
    // Frames are read from number 0 until two different widths have been seen. A missing picture
    // fails the assertion, so the loop cannot run on for ever.
    for (int frame = 0; widths.size() < 2; ++frame) {
        const QImage picture(pathText(folder / "frame") + QString::asprintf("-%05d.png", frame));
        ASSERT_FALSE(picture.isNull()) << frame;
        if (widths.empty() || widths.back() != picture.width())
            widths.push_back(picture.width());
    }
    EXPECT_THAT(widths, testing::ElementsAre(800, 920)) << "the card panel and then the form, at scale 2";
}

} // namespace
} // namespace velmora
