/*
 * Drives the menu bar panel as a user would, by clicking, typing and pressing keys, while a real
 * model works on folders in a temporary place and on fake volumes, prompts and desktop. A typical
 * test puts clips on the card, waits for the scan and the check against the drive, files a shoot
 * through the form, and reads the result from texts, the dot and the model. The rule that runs
 * through many of them is that the panel must not signal a card as safe before a current check has
 * proved it. Work is asynchronous, so steps wait for a visible state before going on.
 */
#include "ingest/projects.h"
#include "menubar/panel/glass.h"
#include "menubar/panel/lights.h"
#include "menubar/popover_controller.h"
#include "platform/file_info.h"
#include "support/fake_desktop.h"
#include "support/gui/screen.h"
#include "support/model/model_fixture.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>

namespace velmora {
namespace {

using namespace std::chrono_literals;
using test::settle;
using test::shootMorning;
using test::waitUntil;

class PanelTest : public testing::Test, public test::ModelFixture {
protected:
    // Scans the card directly, without mounting it, and returns once the check has a result and
    // the panel has settled.
    void scanClips(const std::vector<Time>& times) {
        for (const Time time : times)
            addClip(uniqueName("C", ".MP4"), time);
        scanCard();
        awaitCheck();
    }

    void awaitCheck() {
        // A failed `ASSERT` leaves just this helper; the test that called it carries on.
        ASSERT_TRUE(waitUntil([this] { return model->cardCheck->has_value(); }));
        settle();
    }

    void copyAShoot() {
        scanClips({shootMorning});
        screen.click("New project…");
        screen.type("Type the address", "1 Elm Road");
        screen.click("Copy this shoot");
        // The all-clear appears after the copy and the check that follows it, so callers start
        // from a card proved safe.
        ASSERT_TRUE(waitUntil([this] { return screen.shows("Safe to format"); }));
    }

    /// Whether anything at all, in words or in colour, tells the user that the card may be erased.
    bool signalsSafe() {
        // The words, the tray dot and the light on the card can each mislead on their own, so one
        // of them is enough.
        return screen.texts().join("\n").contains("Safe to format") || dot() == StatusDot::green ||
               screen.find<Orb>("card-light").color() == popGreen;
    }

    StatusDot dot() { return controller.statusItem().dot(); }

    int windowRequests = 0;
    // The model, volumes and prompts come from the fixture base class, which is built before these
    // members, so the references are valid.
    PopoverController controller{*model, volumes, prompts, [this] { ++windowRequests; }};
    Popover& panel = controller.popover();
    // The comma operator shows the panel first, and only then is it handed to the screen helper.
    test::Screen screen{(controller.show(), panel)};
};

TEST_F(PanelTest, FilesEveryShootOfACardAndEjectsIt) {
    EXPECT_EQ(screen.textOf("card-title"), "No card plugged in");
    addClip("A.MP4");
    // Five hours apart, the two clips fall into separate shoots, so filing the first must leave
    // the card unsafe.
    addClip("B.MP4", shootMorning + 5h);
    volumes.mountCard(card);
    awaitCheck();
    EXPECT_EQ(dot(), StatusDot::red);

    screen.click("New project…");
    EXPECT_EQ(panel.width(), 460);
    EXPECT_TRUE(screen.find("Type the address").hasFocus());
    screen.press(Qt::Key_Return);
    EXPECT_TRUE(model->jobs->empty()) << "a shoot without a name is not copied";
    screen.type("Type the address", "2 Oak & Ash");
    screen.choose("Camera", "Drone");
    screen.press(Qt::Key_Return);
    ASSERT_TRUE(waitUntil([this] { return screen.textOf("card-status").startsWith("1 of 2 files"); }));
    EXPECT_FALSE(signalsSafe());
    // The camera chosen in the form names the folder under Footage, and the ampersand in the name
    // reaches the disk unchanged.
    EXPECT_TRUE(isFolder(projects / "2 Oak & Ash/Footage/Drone"));

    screen.click("New project…");
    screen.type("Type the address", "1 Elm Road");
    screen.click("Copy this shoot");
    ASSERT_TRUE(waitUntil([this] { return screen.shows("Safe to format"); }));
    EXPECT_EQ(panel.width(), 400);
    EXPECT_EQ(dot(), StatusDot::green);

    screen.click("Eject");
    ASSERT_TRUE(waitUntil([this] { return screen.shows("No card plugged in"); }));
    EXPECT_FALSE(signalsSafe());
    EXPECT_FALSE(screen.shows("error-line"));
}

TEST_F(PanelTest, ACardThatWasShotOnAndPutBackIsNeverShownAsSafe) {
    volumes.mountCard(card);
    // Mounting starts a scan of its own, which has to end before the helper scans again.
    waitUntilIdle();
    copyAShoot();
    volumes.unmount(card);
    EXPECT_FALSE(signalsSafe());

    model->monitor = false;
    // The card gains a clip while it is out, so the earlier all-clear no longer holds.
    addClip("NEW.MP4");
    volumes.mountCard(card);
    bool everSafe = false;
    ASSERT_TRUE(waitUntil([&] {
        // Sampled on each poll, because a brief false all-clear would be gone by the time the dot
        // is red.
        everSafe |= signalsSafe();
        return dot() == StatusDot::red;
    }));
    EXPECT_FALSE(everSafe);
}

TEST_F(PanelTest, ACardThatWasEmptyAtItsScanIsNotCalledEmptyOnceItHasBeenShotOn) {
    volumes.mountCard(card);
    waitUntilIdle();
    EXPECT_EQ(screen.textOf("card-status"), "No video, photos or audio found here.");
    volumes.unmount(card);
    addClip("NEW.MP4");
    volumes.mountCard(card);
    awaitCheck();
    EXPECT_TRUE(screen.textOf("card-status").endsWith("Don't format."));
    EXPECT_EQ(dot(), StatusDot::red);
}

TEST_F(PanelTest, OpeningThePanelChecksTheCardAgain) {
    copyAShoot();
    const Path copy = jobAt(0).importedFiles.at(0).destination;
    screen.click("Close");
    // Moving the copy away makes the earlier result untrue without the model being told.
    std::filesystem::rename(copy, folder / "aside");
    controller.clicked();
    // Read right after the click, with no waiting in between: opening must drop the old result at
    // once, before the new check ends.
    EXPECT_FALSE(model->cardCheck->has_value()) << "the old all-clear must not show even for a moment";
    awaitCheck();
    EXPECT_FALSE(signalsSafe());

    // The same click closes an open panel, so the copy is put back while it is hidden and the next
    // click checks anew.
    controller.clicked();
    EXPECT_FALSE(panel.isVisible());
    std::filesystem::rename(folder / "aside", copy);
    controller.clicked();
    EXPECT_TRUE(waitUntil([this] { return screen.shows("Safe to format"); }));

    controller.clicked();
    // Closed again first, so that the next click opens the panel in the middle of a batch with one
    // copy deleted.
    model->queueRunning = true;
    removeFile(copy);
    controller.clicked();
    EXPECT_FALSE(signalsSafe()) << "the status line gives its verdict during a batch too";
}

TEST_F(PanelTest, ArrowsStartTheFormAfreshAndEscapeKeepsTheChoices) {
    scanClips({shootMorning, shootMorning + 5h});
    screen.click("New project…");
    // Of the two shoots the form opens on the later one, so there is no way forward from it.
    EXPECT_TRUE(screen.textOf("shoot-line").endsWith(" · 1 file · shoot 2 of 2"));
    EXPECT_FALSE(screen.enabled("Later shoot"));
    // A slash is refused at copying but kept as typed, as the last line of this test confirms.
    screen.type("Type the address", "No/slashes");
    screen.click("Copy this shoot");
    EXPECT_TRUE(screen.textOf("error-line").startsWith("Enter a project name"));

    screen.click("Earlier shoot");
    EXPECT_FALSE(screen.shows("error-line"));
    // The timed booking matches the earlier shoot, whose name is untouched. The tag in its title
    // must appear as plain characters, not as bold text. The all-day one is there to be picked by
    // hand.
    model->calendar.bookings =
        std::vector<Booking>{{.id = "a", .title = "<b>Elm", .start = shootMorning, .end = shootMorning},
                             {.id = "b", .title = "Oak", .allDay = true}};
    EXPECT_EQ(screen.textOf("Type the address"), "<b>Elm") << "typing for the other shoot does not stop the match";
    screen.click("Oak");
    // Escape closes the form, yet the booking picked for the first shoot and the name typed for
    // the second both stay.
    screen.press(Qt::Key_Escape);
    EXPECT_TRUE(screen.shows("New project…"));
    EXPECT_EQ(shootAt(0).bookingID, "b");
    EXPECT_EQ(shootAt(1).name, "No/slashes");
}

TEST_F(PanelTest, TypingSurvivesRefreshes) {
    scanClips({shootMorning});
    screen.click("New project…");
    screen.type("Type the address", "1 Road");
    auto& field = screen.find<QLineEdit>("Type the address");
    // The cursor is put inside the text, because refilling the field would move it to the end and
    // give itself away.
    field.setCursorPosition(2);
    // This changes the button to "Add to the copy", which proves that the panel did refresh.
    model->queueRunning = true;
    EXPECT_TRUE(screen.enabled("Add to the copy"));
    EXPECT_TRUE(field.hasFocus());
    EXPECT_EQ(field.cursorPosition(), 2);
}

TEST_F(PanelTest, KeysThatCloseTheCameraListNeitherCancelNorCopy) {
    scanClips({shootMorning});
    screen.click("New project…");
    screen.type("Type the address", "1 Elm Road");
    for (const Qt::Key key : {Qt::Key_Escape, Qt::Key_Return}) {
        screen.find<QComboBox>("Camera").showPopup();
        // With the list open, the key belongs to the list. If it also reached the form, Escape
        // would leave it and Return would start the copy, and the button would be gone.
        screen.press(key);
        EXPECT_FALSE(QApplication::activePopupWidget());
        ASSERT_TRUE(screen.shows("Copy this shoot"));
    }
}

TEST_F(PanelTest, FilesIntoAListedProjectOnly) {
    createFolders(projects / "Elm/Footage");
    createFolders(folder / "Elsewhere/Elm");
    model->refreshProjects();
    scanClips({shootMorning});
    // These are a folder inside a project, the template, and a folder of the same name outside
    // Projects: a matching name or a path somewhere below is not enough.
    for (const Path& wrong : {projects / "Elm/Footage", templateURL(projects), folder / "Elsewhere/Elm"}) {
        // Cleared each round, so that the message has to come from this choice and not from the
        // one before.
        model->error = std::nullopt;
        prompts.folder = wrong;
        screen.click("Choose folder…");
        EXPECT_EQ(screen.textOf("error-line"), "Choose a project folder directly inside Projects.") << wrong;
    }
    prompts.folder = projects / "Elm";
    screen.click("Choose folder…");
    EXPECT_EQ(screen.textOf("shoot-hint"), "Adds to the Elm project you already have.");
}

TEST_F(PanelTest, TheTemplateSettingGoesOnlyWithTheProjectsFolder) {
    Prefs::store().set(Prefs::Key::templatePath, QString("/somewhere"));
    createFolders(folder / "Other");
    prompts.folder = folder / "Other";
    // Copying starts only through this hook, after the button was clicked while enabled. The
    // choice therefore has to be tested again once the prompt returns.
    prompts.meanwhile = [this] { model->queueRunning = true; };
    screen.click("Change…");
    EXPECT_EQ(screen.textOf("error-line"), "Wait for the copy to finish before changing the projects folder.");
    EXPECT_EQ(Prefs::store().text(Prefs::Key::templatePath), "/somewhere");
    EXPECT_FALSE(screen.enabled("Change…"));

    prompts.meanwhile = {};
    model->queueRunning = false;
    // The byte 0xFF cannot occur in UTF-8, so this path has no text form to store, and the old
    // settings must stay.
    prompts.folder = folder / "Not text \xff";
    screen.click("Change…");
    EXPECT_TRUE(screen.textOf("error-line").contains("is not valid text"));
    EXPECT_EQ(Prefs::store().text(Prefs::Key::templatePath), "/somewhere");

    prompts.folder = folder / "Other";
    screen.click("Change…");
    EXPECT_EQ(*model->root, folder / "Other");
    // The template setting belonged to the old projects folder and goes once the new one is
    // accepted; after both refusals above it was still there.
    EXPECT_FALSE(Prefs::store().text(Prefs::Key::templatePath));
    EXPECT_TRUE(screen.textOf("error-line").startsWith("This folder has no template yet."));

    std::filesystem::remove(folder / "Other");
    // The folder was removed behind the model's back, so the panel is prompted to look again.
    model->announceChange();
    EXPECT_TRUE(screen.shows("Not found") && screen.shows("Choose…"));
}

TEST_F(PanelTest, ShowsTheRunningJobAndOpensItsFolders) {
    const test::FakeDesktop desktop;
    // The third shoot has no name and is left out of the approval, so it is the one still to be
    // filed.
    review({makeShoot("Elm", {"A.MP4"}), makeShoot("Oak", {"B.MP4"}), makeShoot("", {"C.MP4"})});
    ASSERT_TRUE(model->approveGroups({shootAt(0).id, shootAt(1).id}));
    EXPECT_TRUE(screen.shows("2 shoots waiting to copy"));
    EXPECT_FALSE(screen.enabled("New project…")) << "until the card has been checked";

    createFolders(projects / "Elm");
    model->queueRunning = true;
    // With Elm importing, Oak is the "1 more shoot after this" and the nameless one the "1 more
    // shoot on this card".
    model->jobs.modify([](auto& jobs) { jobs[0].status = JobStatus::importing; });
    EXPECT_THAT(screen.texts(),
                testing::IsSupersetOf<QString>({"Elm · 1 more shoot after this", "1 more shoot on this card"}));
    EXPECT_EQ(dot(), StatusDot::blue);
    screen.click("Open both in Finder");
    EXPECT_TRUE(desktop.opens(card) && desktop.opens(projects / "Elm"));
    screen.click("Stop");
    EXPECT_TRUE(model->cancellation.cancelled());
    screen.click("File the next shoot…");
    EXPECT_EQ(*model->selectedID, shootAt(2).id);
}

TEST_F(PanelTest, WaitingCardsHaveARowEach) {
    const Path other = folder / "Other card";
    createFolders(other);
    model->pendingCards = std::vector{card, other};
    screen.click("check-" + pathText(other));
    EXPECT_EQ(*model->source, other);
    waitUntilIdle();
    // A card that has been taken up for review must lose its row in the waiting list.
    EXPECT_EQ(screen.findAll("check-" + pathText(other)).size(), 0);

    screen.click("Settings");
    EXPECT_TRUE(*model->showSettings);
    // Opening the settings asks for the main window once and closes the panel, so the two do not
    // overlap.
    EXPECT_EQ(windowRequests, 1);
    EXPECT_FALSE(panel.isVisible());
}

TEST_F(PanelTest, LongNamesMakeThePanelTallerAndNeverWider) {
    // Lists the visible parts that stick out of their parent; a part's geometry and its parent's
    // `rect` share the same coordinates. The layout is settled first, or old sizes would be
    // measured.
    const auto clipped = [this] {
        settle();
        QStringList parts;
        for (const QWidget* part : panel.findChildren<QWidget*>())
            if (part->isVisible() && !part->size().isEmpty() &&
                !part->parentWidget()->rect().contains(part->geometry()))
                parts << QDebug::toString(part) + QDebug::toString(part->geometry());
        return parts;
    };
    // 200 wide letters without a space leave no word break to wrap at.
    const QString endless(200, u'W');
    // Replaced before the scan, so that the clips are written to the card with the endless name.
    card = folder / toPath(endless);
    scanClips({shootMorning});
    const int height = panel.height();
    model->error = endless;
    model->pendingCards = std::vector{card};
    EXPECT_THAT(clipped(), testing::IsEmpty());
    EXPECT_GT(panel.height(), height);
    EXPECT_EQ(panel.width(), 400);

    screen.click("New project…");
    model->calendar.bookings = std::vector<Booking>{{.title = endless, .start = shootMorning, .end = shootMorning}};
    EXPECT_THAT(clipped(), testing::IsEmpty());
    EXPECT_EQ(panel.width(), 460);
}

} // namespace
} // namespace velmora
