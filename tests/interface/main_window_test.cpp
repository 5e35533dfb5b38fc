/*
 * Drives the import window from outside. Controls are found through a Screen by their text or
 * object name, then clicked or typed into, and the outcome is read from the window's texts, the
 * model and the files on disk. One ImportView sits on the model that ModelFixture supplies, so
 * what the model publishes has to appear in the window, and edits in the window have to reach the
 * model. Steps that start background work are followed by a wait before their results are read.
 * Besides the path from card to finished import, the tests cover locking, focus, clock correction,
 * booking matches, sheets and layout.
 */
#include "ingest/prefs.h"
#include "interface/window/import_view.h"
#include "support/fake_desktop.h"
#include "support/gui/screen.h"
#include "support/media_files.h"
#include "support/model/model_fixture.h"
#include "widgets/kit.h"

#include <QScrollBar>

namespace velmora::test {
namespace {

using namespace std::chrono_literals;
using testing::Contains;
using testing::ElementsAre;
using testing::IsSupersetOf;

class MainWindow : public testing::Test, public ModelFixture {
protected:
    // Puts two shoots under review: two movies and a photo in the morning, and one unnamed clip
    // four hours later. Tests rely on these numbers, for example on the menu entry that names the
    // second shoot by its 2:00 PM start, and on the total of four clips. It settles last so that
    // the window has caught up when a test begins.
    void reviewTwoShoots(const QString& firstName = {}) {
        review({makeShoot(firstName, {"A.MP4", "B.MP4", "C.JPG"}), makeShoot({}, {"D.MP4"}, shootMorning + 4h)});
        settle();
    }

    // The button's text goes on after this prefix, so the full text is first looked up among what
    // is on screen. With no match, value(0) gives an empty string rather than failing an index
    // check.
    void openClipList() const { screen.click(screen.texts().filter("Review clips · ").value(0)); }

    /// Those of the form's controls that can be used.
    QStringList usableControls() const {
        // Entries join object name and accessible name, so a control goes by whichever of the two
        // it has; one with both is listed under the two run together.
        QStringList usable;
        for (const QWidget* widget : screen.find("review-form").findChildren<QWidget*>())
            if (widget->isVisible() && widget->isEnabled() && widget->focusPolicy() & Qt::TabFocus)
                usable.append(widget->objectName() + widget->accessibleName());
        return usable;
    }

    // Checks the window as it stands, so the caller must first have put it in the state that is
    // named; the name only labels failures.
    void expectAllToFit(const char* state) const {
        SCOPED_TRACE(state);
        settle();
        // The window's own size is checked as well, because long text could otherwise push the
        // window wider and every child would still fit.
        EXPECT_EQ(view.size(), QSize(980, 680));
        // Measures the visible children of a Stack and passes over those with another kind of
        // parent.
        for (const QWidget* widget : view.findChildren<QWidget*>()) {
            if (!widget->isVisible() || !dynamic_cast<const Stack*>(widget->parentWidget()))
                continue;
            // Geometry is given in the parent's coordinates, so it can be compared with the
            // parent's rect directly. An empty widget passes, as it has nothing to stick out.
            EXPECT_TRUE(widget->size().isEmpty() || widget->parentWidget()->rect().contains(widget->geometry()))
                << widget->metaObject()->className() << " " << widget->property("text").toString().toStdString();
        }
    }

    // The title doubles as the id, so bookings in one list need different titles to be told apart.
    static Booking booking(const QString& title, Time start) {
        return {.id = title, .title = title, .start = start, .end = start + 30min};
    }

    // Must stay above the screen, which is built from it and so has to be destroyed first.
    ImportView view{*model, model->calendar};
    Screen screen{view, {980, 680}};
};

TEST_F(MainWindow, ACardIsChosenReviewedEditedAndImported) {
    const FakeDesktop desktop;
    // The two clips are five minutes apart, and the scan is expected to put them in one shoot.
    writeMovie(card / "DCIM/C0001.MP4", {.created = "2025-03-04T10:00:00Z"});
    writeMovie(card / "DCIM/C0002.MP4", {.created = "2025-03-04T10:05:00Z"});
    prompts.folder = card;
    EXPECT_THAT(screen.texts(), IsSupersetOf({"Your media", "Ready when you get back."}));
    EXPECT_FALSE(screen.shows("Scan again"));

    screen.click("choose-source");
    waitUntilIdle();
    EXPECT_THAT(screen.texts(), IsSupersetOf({"Card", "Shoot 1", "2 of 2 clips", "Is this the right shoot?"}));
    EXPECT_TRUE(screen.shows("Last clip preview: C0002.MP4"));
    // The project has no name yet, so the shortcut has to do nothing, without even raising an
    // error.
    screen.press(Qt::CTRL | Qt::Key_Return);
    EXPECT_FALSE(screen.enabled("confirm-import"));
    EXPECT_EQ(*model->error, std::nullopt);

    // The trailing blank is dropped from the project's folder, while the ampersand and the tag
    // must survive literally, both on disk and in the path that is opened later.
    screen.type("project-name", "Smith & <b>Sons ");
    screen.choose("Camera / source", "Drone");
    screen.click("expected-Drone");
    EXPECT_THAT(screen.texts(), IsSupersetOf({"Footage / Photos / Drone", "0 of 1 received", "Missing"}));
    openClipList();
    // Clips start out included, so this click leaves C0002.MP4 out. The preview of the last clip
    // falls back to C0001.MP4, and one file is imported.
    screen.click("Include C0002.MP4");
    EXPECT_TRUE(screen.shows("Last clip preview: C0001.MP4"));

    screen.press(Qt::CTRL | Qt::Key_Return);
    waitUntilIdle();
    ASSERT_EQ(jobAt(0).importedFiles.size(), 1U);
    const Path copy = jobAt(0).importedFiles[0].destination;
    EXPECT_THAT(copy.native(), testing::MatchesRegex(".*/Smith & <b>Sons/Footage/Drone/.*/C0001.MP4"));
    EXPECT_THAT(screen.texts(), IsSupersetOf({"Import verified", "Queue (1)", "1 of 1 received", "Received"}));
    screen.click("Open project");
    EXPECT_TRUE(desktop.opens(projects / "Smith & <b>Sons"));
    screen.click("View import report");
    EXPECT_TRUE(desktop.opens(ledger.parent_path() / "last-import.txt"));

    std::filesystem::remove(copy);
    // Removing the file bypasses the model, so each pass of the wait announces a change to make
    // the window look again.
    EXPECT_TRUE(waitUntil([&] {
        model->announceChange();
        return screen.shows("Missing");
    }));
}

TEST_F(MainWindow, TheFormsChoicesReachTheQueuedJob) {
    // The folder has to exist before refreshProjects, which makes it available as a choice in the
    // form.
    std::filesystem::create_directory(projects / "Oak & Ash");
    model->refreshProjects();
    reviewTwoShoots("Typed");

    screen.click("Add to existing project");
    // Going back to the placeholder means no project is chosen, and the button that queues
    // everything disappears although the shoot has a typed name.
    screen.choose("existing-project", "Choose a project…");
    EXPECT_FALSE(screen.shows("enqueue-all"));
    screen.choose("existing-project", "Oak & Ash");
    screen.click("sort-media");
    screen.choose("proxy-preset", "ProRes Proxy · 1080p");
    // The first click turns the photo choice on and the second turns it off again, so the sentence
    // about media staying together describes a job with both sorting and photo delivery off.
    screen.click("photos-to-editors");
    EXPECT_EQ(shootAt(0).autoHDR, true);
    screen.click("photos-to-editors");
    EXPECT_THAT(screen.texts(), Contains("All selected media stays together under Footage / FX3."));
    screen.click("enqueue-all");

    // Two shoots are under review but one job results: it holds the three clips of the first, and
    // the unnamed second shoot stays behind.
    ASSERT_EQ(model->jobs->size(), 1U);
    EXPECT_EQ(jobAt(0).projectName, "Oak & Ash");
    EXPECT_FALSE(jobAt(0).sortMedia);
    EXPECT_EQ(jobAt(0).proxyPreset, ProxyPreset::proResProxy1080);
    EXPECT_EQ(jobAt(0).clips.size(), 3U);
    screen.click("close-queue");
    screen.click("shoot-2");
    EXPECT_EQ(screen.textOf("confirm-import"), "Add & start batch");
}

TEST_F(MainWindow, ALockedShootCanBeBrowsedButNotEdited) {
    reviewTwoShoots("Elm Road");
    screen.click("Change timing or grouping");
    openClipList();
    // Shows that these controls are usable beforehand; otherwise the check for locked controls
    // could pass on a form that never offered them.
    ASSERT_THAT(usableControls(), IsSupersetOf({"Include A.MP4", "Minutes", "expected-FX3"}));

    // Each entry can set its lock and lift it again, so the cases run one after another on the
    // same shoot. Scanning and batch are set as bare flags, while the queued case really adds a
    // job and removes it.
    const std::pair<const char*, std::function<void(bool)>> locks[] = {
        {"scanning", [&](bool on) { model->scanning = on; }},
        {"batch", [&](bool on) { model->queueRunning = on; }},
        {"imported",
         [&](bool on) { model->editShoot(shootAt(0).id, [on](ShootGroup& shoot) { shoot.imported = on; }); }},
        {"queued", [&](bool on) { on ? void(model->approveGroups({shootAt(0).id})) : model->removeJob(jobAt(0).id); }},
    };
    for (const auto& [name, lock] : locks) {
        SCOPED_TRACE(name);
        auto& field = screen.find<QLineEdit>("project-name");
        lock(true);
        // A keystroke that gets in before the window has heard of the lock.
        field.insert("!");
        // Browsing is the one thing left in the form. The early keystroke must reach neither the
        // model nor the field as it is finally shown.
        EXPECT_THAT(usableControls(), ElementsAre("open-browser"));
        EXPECT_EQ(shootAt(0).name, "Elm Road");
        EXPECT_EQ(field.text(), "Elm Road");
        EXPECT_FALSE(screen.shows("confirm-import"));
        // These lie outside the locked form. They go dead only while the model is busy, so an
        // imported or queued shoot still lets the user move on to another shoot or card.
        for (const char* control : {"shoot-2", "choose-source", "Scan again", "New empty project", "settings"})
            EXPECT_EQ(screen.enabled(control), !model->busy()) << control;
        EXPECT_TRUE(screen.enabled("open-queue"));
        lock(false);
    }
    EXPECT_TRUE(screen.enabled("project-name"));
}

TEST_F(MainWindow, TheStopButtonCancelsAScanAndPausesABatch) {
    // No scan is running; the flag alone brings up the progress view, and the cancellation request
    // is what gets checked.
    model->scanning = true;
    EXPECT_TRUE(screen.shows("Reading your card"));
    screen.click("Stop");
    EXPECT_TRUE(model->cancellation.cancelled());
    model->scanning = false;

    reviewTwoShoots("Elm Road");
    model->importCurrent();
    // Without the event loop, the job cannot get past its first checkpoint.
    view.refreshNow();
    EXPECT_TRUE(view.findChild<QProgressBar*>()->isVisible());
    // Clicked directly, so the request to stop is already in place when waitUntilIdle lets the job
    // go on. The job then ends as paused, and the batch is offered for resuming.
    view.findChild<QAbstractButton*>("stop-import")->click();
    waitUntilIdle();
    EXPECT_EQ(jobAt(0).status, JobStatus::paused);
    screen.click("View queued shoot");
    EXPECT_EQ(screen.textOf("start-queue"), "Resume batch");
}

TEST_F(MainWindow, FocusCursorAndScrollPositionSurviveWhatTheModelPublishes) {
    reviewTwoShoots();
    screen.scrollTo("project-name");
    screen.type("project-name", "Elm Rd");
    // Leaves the cursor between R and d. The two keys below then turn "Elm Rd" into "Elm Rod" and
    // "Elm Road"; a cursor thrown to the end would give "Elm Rdoa", and lost focus would leave the
    // name as it was.
    screen.press(Qt::Key_Left);
    const QScrollBar& bar = *screen.find<ScrollView>("review-form").verticalScrollBar();
    const int position = bar.value();
    // At zero, a jump back to the top would go unnoticed.
    ASSERT_GT(position, 0);

    for (const Qt::Key key : {Qt::Key_O, Qt::Key_A}) {
        model->status = "Something else has happened.";
        model->pendingCards = {folder / "Another"};
        // An equal copy is published, so the shoots are announced anew just before the key arrives
        // although nothing in them differs.
        model->groups = std::vector(*model->groups);
        screen.press(key);
    }
    EXPECT_EQ(shootAt(0).name, "Elm Road");
    EXPECT_EQ(bar.value(), position);
}

TEST_F(MainWindow, ClipsAreSplitOffMovedAndCombined) {
    reviewTwoShoots("R&D");
    openClipList();
    // A.MP4 opens its shoot, so a split before it would leave an empty part. C.JPG is third, and
    // splitting there leaves two movies and one photo.
    EXPECT_THAT(screen.menuOf("Options for A.MP4"),
                ElementsAre("Open clip", "(Split shoot before this clip)", "Move to Mar 4, 2025 at 2:00 PM"));
    screen.choose("Options for C.JPG", "Split shoot before this clip");
    EXPECT_TRUE(screen.shows("shoot-3"));
    // The photo has gone to the new shoot, so the remaining two movies leave nothing to send to
    // editors.
    EXPECT_FALSE(screen.shows("photos-to-editors"));
    screen.click("Exclude all");
    EXPECT_TRUE(screen.shows("0 of 2 clips"));
    EXPECT_FALSE(screen.shows("First clip"));
    screen.click("Include all");

    // The split-off photo now counts as imported and drops out as a target: the menu for D.MP4
    // offers R&D alone.
    model->editShoot(shootAt(1).id, [](ShootGroup& shoot) { shoot.imported = true; });
    screen.click("shoot-3");
    EXPECT_FALSE(screen.shows("clip-list"));
    openClipList();
    EXPECT_THAT(screen.menuOf("Options for D.MP4"), ElementsAre("Open clip", testing::_, "Move to R&D"));
    // D.MP4 was the only clip of its shoot, so the shoot goes with it and the window follows the
    // clip to R&D.
    screen.choose("Options for D.MP4", "Move to R&D");
    EXPECT_EQ(screen.textOf("project-name"), "R&D");

    // Lifting the mark makes the photo's shoot editable again. Combining then joins A, B and D
    // with C, which gives four clips and a single shoot.
    model->editShoot(shootAt(1).id, [](ShootGroup& shoot) { shoot.imported = false; });
    screen.click("Change timing or grouping");
    screen.click("Combine with next shoot");
    EXPECT_TRUE(screen.shows("4 of 4 clips"));
    EXPECT_FALSE(screen.shows("shoot-2"));

    model->groups = {};
    EXPECT_TRUE(screen.shows("Ready when you get back."));
}

TEST_F(MainWindow, TheCameraClockIsCorrectedForTheWholeCard) {
    const QString refusal = "Use a number of minutes between −10080 and 10080.";
    reviewTwoShoots();
    screen.click("Change timing or grouping");
    for (const char* minutes : {"5min", "-90.5"}) {
        screen.type("Minutes", minutes);
        screen.click("Apply to this card");
        EXPECT_TRUE(screen.shows(refusal));
    }
    // 90.5 minutes before 10:00 is 8:29:30, shown without its seconds.
    EXPECT_TRUE(screen.shows("Mar 4, 2025 at 10:00 AM → Mar 4, 2025 at 8:29 AM"));
    screen.click("Dismiss");
    EXPECT_FALSE(screen.shows(refusal));

    screen.click("shoot-2");
    screen.click("Change timing or grouping");
    // The correction belongs to the card, so the second shoot shows it too. The field drops the
    // fraction while the model keeps the half minute.
    EXPECT_EQ(screen.textOf("Minutes"), "-90");
    EXPECT_EQ(*model->clockMinutes, -90.5);
}

TEST_F(MainWindow, AnUnnamedOpenShootTakesTheNearestBookingWhileTheWindowIsShown) {
    // The shoot starts at 10:00, so Early begins at 1:00, nine hours before, and Late at 22:00,
    // twelve hours after. Corrected by 180 minutes the shoot moves to 13:00, and the distances
    // swap: twelve hours to Early, nine to Late.
    const std::vector day{booking("Early", shootMorning - 9h), booking("Late", shootMorning + 12h)};
    // Stays off throughout, yet the first case still expects a booking nine hours away to be
    // taken.
    Prefs::store().set(Prefs::Key::autoMatchBooking, false);
    const struct {
        const char* what;
        std::function<void()> prepare;
        const char* name;
    } cases[] = {
        {"however far off", [] {}, "Early"},
        {"by the corrected clock", [&] { model->updateClock(180); }, "Late"},
        {"blanks are a name", [&] { reviewTwoShoots(" "); }, " "},
        {"imported", [&] { model->editShoot(shootAt(0).id, [](ShootGroup& shoot) { shoot.imported = true; }); }, ""},
        {"picking by hand", [&] { model->showBookingPicker = true; }, ""},
        {"hidden", [&] { view.hide(); }, ""},
    };
    // Hiding the view is not undone within the loop, so that case has to remain the last one. The
    // picker flag and the clock are put back at the start of each round.
    for (const auto& [what, prepare, name] : cases) {
        model->showBookingPicker = false;
        reviewTwoShoots();
        model->updateClock(0);
        prepare();
        // The bookings are published after the case is prepared, so a match is made under that
        // case's conditions.
        model->calendar.bookings = day;
        EXPECT_EQ(shootAt(0).name, name) << what;
        // The message and the booking id must go together: a name that came from no booking must
        // not be announced as a suggestion.
        EXPECT_EQ(model->aiMessage->startsWith("Suggested by recording time."), shootAt(0).bookingID.has_value())
            << what;
    }

    // Showing the window again makes up for the match that was held back while it was hidden.
    view.show();
    EXPECT_EQ(screen.textOf("project-name"), "Early");
    screen.click("Change timing or grouping");
    // Clearing must last: the window is visible and the bookings are still there, but the empty
    // name is not filled in again.
    screen.click("No booking — enter a name");
    EXPECT_EQ(screen.textOf("project-name"), "");
    EXPECT_EQ(shootAt(0).bookingID, std::nullopt);
}

TEST_F(MainWindow, EachSheetOpensFromItsButtonAndClosesWithEscape) {
    reviewTwoShoots("Elm Road");
    const std::pair<const char*, const char*> sheets[] = {
        {"settings", "Video projects"},
        {"Change booking…", "Choose the shoot"},
        {"New empty project", "empty-project-name"},
        {"open-queue", "Import queue"},
        {"open-browser", "Browse clips"},
    };
    for (const auto& [opener, content] : sheets) {
        SCOPED_TRACE(opener);
        screen.click(opener);
        EXPECT_TRUE(screen.shows(content));
        EXPECT_TRUE(view.rect().contains(screen.find("sheet").geometry()));
        // The shoot has a name and could be imported, so this shortcut must not reach the form
        // behind the sheet. The empty job list after the loop proves it.
        screen.press(Qt::CTRL | Qt::Key_Return);
        screen.press(Qt::Key_Escape);
        EXPECT_FALSE(screen.shows("sheet"));
    }
    EXPECT_TRUE(model->jobs->empty());

    // With no shoot selected there is nothing to browse, but Escape still has to reset the flag.
    model->select(std::nullopt);
    model->showClipBrowser = true;
    screen.press(Qt::Key_Escape);
    EXPECT_FALSE(*model->showClipBrowser);
}

TEST_F(MainWindow, AnotherCardIsScannedFromTheMenu) {
    // Two steps up from the photo lead past DCIM to the card's root, B&W, whose ampersand must
    // appear in the menu as typed.
    const Path other = writePhoto(folder / "B&W/DCIM/P1.JPG").parent_path().parent_path();
    model->pendingCards = {card, other};
    screen.choose("Other cards (2)", "B&W");
    waitUntilIdle();
    EXPECT_TRUE(screen.shows("First clip preview: P1.JPG"));
}

TEST_F(MainWindow, NothingSticksOutOfItsContainerWithTheLongestNames) {
    const QString name(240, 'W');
    // Makes eleven camera folders, one of them 240 characters long, so both the width and the
    // number of choices are put under strain.
    Prefs::store().set(Prefs::Key::cameraFolders, name + ", A, B, C, D, E, F, G, H, I, J");
    review({makeShoot(name, {name.toStdString() + ".JPG"})});
    model->source = folder / toPath(name);
    model->root = folder / toPath(name);
    model->status = name + name;
    model->aiMessage = name;
    model->error = name;
    model->scanWarnings = {name};
    screen.choose("Camera / source", name);
    screen.click("Scan details");
    screen.click("Change timing or grouping");
    openClipList();

    expectAllToFit("review");

    model->jobs = {ImportJob{.projectName = name, .sourceRoot = card / toPath(name), .camera = name, .message = name}};
    model->calendar.bookings = {booking(name, shootMorning)};
    model->aiMessage = name.repeated(4);
    // The references point at the model's own flags, so setting one opens its sheet and clearing
    // it makes way for the next.
    const std::pair<const char*, Published<bool>&> sheets[] = {
        {"settings", model->showSettings}, {"bookings", model->showBookingPicker}, {"project", model->showNewProject},
        {"queue", model->showQueue},       {"browser", model->showClipBrowser},
    };
    for (const auto& [sheet, shown] : sheets) {
        shown = true;
        expectAllToFit(sheet);
        shown = false;
    }

    model->groups = {};
    expectAllToFit("no shoot");
}

} // namespace
} // namespace velmora::test
