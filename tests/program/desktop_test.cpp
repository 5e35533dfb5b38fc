/*
 * Drives the program through a screenshot, mouse and key loop: a helper polls until a colour, a
 * window or the focus is there, and the test then clicks or types. The fixture supplies a private
 * session bus, a desktop and a projects folder with its template, while a test adds the tray, the
 * notifications, the drives or the calendar it needs. Preferences are written before the launch.
 * Results are read from the receipts, the saved queue and the exit status.
 */
#include "ingest/projects.h"
#include "platform/file_info.h"
#include "platform/json.h"
#include "support/calendar_server.h"
#include "support/fake_udisks.h"
#include "support/media_files.h"
#include "support/program.h"
#include "support/testing.h"
#include "support/x_desktop.h"

// The real program on a real desktop, seen only through its pixels and its files, and worked by mouse and keyboard.

namespace velmora {
namespace {

using test::PrivateBus;
using test::waitUntil;

constexpr auto panel = "Velmora panel";
constexpr auto mainWindow = "Velmora";
// The same name as the main window's, so only the step of the test tells which of the two is
// meant.
constexpr auto alert = "Velmora";
constexpr auto notification = "Dunst";
// The bar of the desktop that holds the icon, not the program's own panel.
constexpr auto tray = "panel";

constexpr QRgb buttonBlue = qRgb(10, 133, 255);
constexpr QRgb safeGreen = qRgb(51, 214, 77);
// Colours are compared exactly, so the one step of green between this and `buttonBlue` is enough
// to keep a dot and a button apart.
constexpr QRgb dotBlue = qRgb(10, 132, 255);
constexpr QRgb dotRed = qRgb(255, 69, 58);
constexpr QRgb dotGreen = qRgb(48, 209, 88);

class DesktopTest : public testing::Test {
protected:
    DesktopTest() {
        createFolders(templateURL(projects));
        Prefs::store().set(Prefs::Key::projectsPath, pathText(projects));
    }

    /// The middle of the first line of `length` pixels of that colour in a window.
    std::optional<QPoint> find(const char* window, QRgb colour, int length = 1) const {
        // A missing window gives an empty area, so nothing is found. Clipping to the screen keeps
        // the pixel reads inside the picture. The run restarts on each line: with a length of 36
        // and a run from x = 100, the match comes at 135 and the result is 135 - 18 = 117.
        const QImage screen = desktop.screenshot();
        const QRect area = desktop.window(window).value_or(QRect()) & screen.rect();
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(), run = 0; x <= area.right(); ++x)
                if ((run = screen.pixel(x, y) == colour ? run + 1 : 0) == length)
                    return QPoint(x - length / 2, y);
        return std::nullopt;
    }

    [[nodiscard]] bool appears(const char* window, QRgb colour) const {
        return waitUntil([&] { return find(window, colour).has_value(); });
    }

    [[nodiscard]] bool shown(const char* window, bool expected = true) const {
        return waitUntil([&] { return desktop.window(window).has_value() == expected; });
    }

    [[nodiscard]] bool focused(const char* window) const {
        return waitUntil([&] { return desktop.hasFocus(window); });
    }

    /// The panel's one blue button, in a window that has come to rest.
    [[nodiscard]] bool clickSuggestedStep() const {
        std::optional<QPoint> button;
        // `exchange` returns the previous position while `button`, taken by reference, already
        // holds the new one. The wait therefore ends when two polls in a row find the same place,
        // and two empty results do not count. Clicking a window that still moves could miss the
        // button.
        if (!waitUntil([&] { return std::exchange(button, find(panel, buttonBlue, 36)) == button && button; }))
            return false;
        // The position found lies on the button's top line, so the click goes a little below it.
        desktop.click(*button + QPoint(0, 8));
        return true;
    }

    [[nodiscard]] bool formShows() const {
        // The form is recognised by the panel's width alone.
        return waitUntil([&] { return desktop.window(panel).value_or(QRect()).width() == 460; });
    }

    /// The tray is grey, so its first colourful pixel is the icon's.
    [[nodiscard]] bool clickTrayIcon(Qt::MouseButton button = Qt::LeftButton) const {
        // Looks along the middle row of the bar from the left. The click is part of the condition,
        // so it happens once, in the poll that finds the icon. Without a tray the rectangle is
        // empty and the search is tried again.
        return waitUntil([&] {
            const QImage screen = desktop.screenshot();
            const QRect bar = desktop.window(tray).value_or(QRect());
            for (QPoint at(bar.left(), bar.center().y()); bar.contains(at); ++at.rx())
                if (screen.pixelColor(at).saturation() > 100) {
                    desktop.click(at, button);
                    return true;
                }
            return false;
        });
    }

    // Members are built in this order and destroyed in reverse: the paths need `folder`, and the
    // desktop goes before the session bus does.
    const test::TempFolder folder;
    const Path projects = folder / "Projects";
    const Path card = folder / "A001";
    const PrivateBus session{PrivateBus::Kind::session};
    test::XDesktop desktop;
};

TEST_F(DesktopTest, FromPluggingInACardToEjectingIt) {
    const PrivateBus system(PrivateBus::Kind::system);
    test::FakeUDisks udisks(system);
    // The event runs from 10:00 to 11:00 UTC and the clip below is dated 10:20:30, so the shoot
    // gets the event's title as its name.
    const test::CalendarServer calendar(
        session, test::calendarEvent("elm", "SUMMARY:1 Elm Road\nDTSTART:20240501T100000Z\nDURATION:PT1H"));
    const Path clip = test::writeMovie(card / "DCIM/C0001.MP4", {.created = "2024-05-01T10:20:30Z"});
    Prefs::store().set("calendarAccess", true);
    Prefs::store().set("workCalendars", QStringList{test::CalendarServer::personal});
    // With this off, the card must announce itself by a notification and leave the panel closed,
    // which is checked after the insertion.
    Prefs::store().set(Prefs::Key::popUpOnCard, false);
    desktop.startTray();
    desktop.startNotifications();

    ChildProcess velmora(test::programPath(), {}, {});
    // The card is inserted only after the program has asked for the drives, so that it arrives as
    // a change.
    ASSERT_TRUE(shown(panel) && waitUntil([&] { return udisks.wasListed(); }));
    EXPECT_FALSE(desktop.window(mainWindow));
    ASSERT_TRUE(clickTrayIcon() && shown(panel, false));

    udisks.insert(card);
    ASSERT_TRUE(shown(notification) && appears(tray, dotRed));
    EXPECT_FALSE(desktop.window(panel));
    desktop.click(desktop.window(notification).value().center());
    ASSERT_TRUE(shown(panel));
    // The panel sits next to the tray, with at most 16 pixels between its bottom and the bar's
    // top.
    EXPECT_NEAR(desktop.window(panel)->bottom(), desktop.window(tray).value().top(), 16);
    EXPECT_FALSE(find(panel, safeGreen));

    ASSERT_TRUE(clickSuggestedStep() && formShows() && focused(panel));
    // Return does nothing until the calendar has named the shoot.
    ASSERT_TRUE(waitUntil([&] {
        desktop.press("Return");
        return pathExists(projects / "1 Elm Road");
    }));
    ASSERT_TRUE(appears(panel, safeGreen) && appears(tray, dotGreen));
    const Json receipts = Json::parse(readFile(supportURL() / "imports.json"));
    EXPECT_EQ(readFile(receipts.at(0).at("destination").get<std::string>()), readFile(clip));

    // The same blue button now stands for ejecting, which the requests below confirm.
    ASSERT_TRUE(desktop.window(notification) && clickSuggestedStep());
    ASSERT_TRUE(shown(notification, false));
    EXPECT_TRUE(waitUntil([&] { return udisks.requests == QStringList{"Unmount A001", "Eject"}; }));
    EXPECT_TRUE(waitUntil([&] { return !find(panel, safeGreen) && !find(tray, dotGreen); }));

    desktop.press("ctrl+q");
    EXPECT_TRUE(waitUntil([&] { return velmora.waitForExit(Seconds(0)); }) && velmora.succeeded());
}

TEST_F(DesktopTest, ASecondLaunchShowsTheWindowAndALateTrayGetsTheIcon) {
    ChildProcess velmora(test::programPath(), {}, {});
    ASSERT_TRUE(shown(panel));
    // No tray is running yet, so the panel takes a fixed place near the top of the screen.
    EXPECT_EQ(desktop.window(panel)->topRight(), QPoint(1391, 8));

    EXPECT_TRUE(test::runVelmora({}).succeeded);
    ASSERT_TRUE(focused(mainWindow));
    EXPECT_TRUE(desktop.window(panel)) << "the panel outlasts the loss of the focus";
    desktop.press("alt+F4");
    ASSERT_TRUE(shown(mainWindow, false));

    desktop.startTray();
    ASSERT_TRUE(clickTrayIcon() && shown(panel, false));

    // It runs on without a window, until the last entry of the icon's menu is chosen.
    ASSERT_TRUE(clickTrayIcon(Qt::RightButton));
    // A point 30 pixels above the bar and 30 from its right end, where the menu opens over the
    // black background. Keys are sent only once something is drawn there.
    const QPoint inMenu = desktop.window(tray).value().topRight() - QPoint(30, 30);
    ASSERT_TRUE(waitUntil([&] { return desktop.screenshot().pixelColor(inMenu) != Qt::black; }));
    // Nothing is selected in a menu just opened, so Up goes to its last entry.
    desktop.press("Up");
    desktop.press("Return");
    EXPECT_TRUE(waitUntil([&] { return velmora.waitForExit(Seconds(0)); }) && velmora.succeeded());
}

TEST_F(DesktopTest, QuittingDuringACopyAsksFirstAndLeavesTheJobToBeResumed) {
    // Reading this file takes longer than any test, and nothing is written until it has been read.
    std::filesystem::resize_file(test::writeFile(card / "DCIM/LONG.WAV"), std::uintmax_t{1} << 40);
    desktop.startTray();
    ChildProcess velmora(test::programPath(), {"--qa-source", card}, {});
    ASSERT_TRUE(clickSuggestedStep() && formShows() && focused(panel));
    // No calendar is set up in this test, so the name is typed.
    desktop.press("e");
    ASSERT_TRUE(waitUntil([&] {
        desktop.press("Return");
        return find(tray, dotBlue).has_value();
    }));

    desktop.press("ctrl+q");
    ASSERT_TRUE(focused(alert));
    // Tab moves from the alert's first focused button to the other one, and space presses it.
    desktop.press("Tab");
    desktop.press("space");
    // The alert shares the main window's name, so the focus alone would not prove that the copy
    // has stopped; the red dot does.
    ASSERT_TRUE(appears(tray, dotRed) && focused(mainWindow));

    // With the job paused, the same keys end the program without another question.
    desktop.press("ctrl+q");
    EXPECT_TRUE(waitUntil([&] { return velmora.waitForExit(Seconds(0)); }) && velmora.succeeded());
    EXPECT_EQ(Json::parse(readFile(supportURL() / "queue.json")).at("jobs").at(0).at("status"), "paused");
}

} // namespace
} // namespace velmora
