/*
 * Runs the application delegate with a temporary projects folder and fake volumes, and checks
 * quitting, confirmation alerts, notification clicks and the Edit menu. The alerts are modal and
 * block the call that opens them, so each test schedules its answer with `onAlert` before making
 * that call. Results are then read from the model, the window and the popover that the delegate
 * owns.
 */
#include "menubar/app_delegate.h"
#include "support/gui/screen.h"
#include "support/model/stand_ins.h"

#include <QApplication>
#include <QMenuBar>
#include <QTimer>

namespace velmora {
namespace {

using test::waitUntil;

class AppDelegateTest : public testing::Test {
protected:
    /// Works the next alert as soon as it is up.
    void onAlert(std::function<void(const test::Screen&)> answer) {
        // A zero timer fires once an event loop runs, which here is the alert's own loop.
        // Scheduled after the blocking call, it would come too late. The dereference relies on a
        // modal widget being up by then.
        QTimer::singleShot(0, &delegate.window(),
                           [answer = std::move(answer)] { answer(test::Screen(*QApplication::activeModalWidget())); });
    }

    const test::TempFolder folder;
    // Declared after `folder`, because its paths are taken from it and the folder must outlive the
    // delegate.
    AppDelegate delegate{{.projects = folder.path(), .ledger = folder / "imports.json"},
                         std::make_unique<test::FakeVolumes>()};
    ImportModel& model = delegate.model();
};

TEST_F(AppDelegateTest, QuittingIsRefusedWhileBusyAndStopsWorkOnlyOnRequest) {
    EXPECT_TRUE(delegate.shouldTerminate());
    model.scanning = true;
    // The keys a user hits by reflex must all leave the work running.
    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Space, Qt::Key_Escape}) {
        onAlert([key](const test::Screen& alert) { alert.press(key); });
        EXPECT_FALSE(delegate.shouldTerminate());
        EXPECT_FALSE(model.cancellation.cancelled());
        EXPECT_FALSE(delegate.window().isVisible());
    }
    onAlert([](const test::Screen& alert) { alert.click("Stop operation"); });
    // Even after "Stop operation" the answer is no: work is told to cancel, and the window comes
    // up while it winds down.
    EXPECT_FALSE(delegate.shouldTerminate());
    EXPECT_TRUE(model.cancellation.cancelled());
    EXPECT_TRUE(delegate.window().isVisible());
}

TEST_F(AppDelegateTest, OnlyAClearYesConfirms) {
    const Prompts::Question question{.accept = "Review card", .decline = "Keep current review"};
    onAlert([](const test::Screen& alert) { alert.click("Review card"); });
    EXPECT_TRUE(Dialogs().confirm(question));
    onAlert([](const test::Screen& alert) { alert.press(Qt::Key_Escape); });
    EXPECT_FALSE(Dialogs().confirm(question));
}

TEST_F(AppDelegateTest, ANotificationClickReviewsOnlyANewCardThatIsStillThere) {
    delegate.openCard(folder / "Gone");
    EXPECT_TRUE(delegate.popoverController().popover().isVisible());
    // A card that is gone opens the popover but does not become the source.
    EXPECT_FALSE(*model.source);

    createFolders(folder / "Card");
    delegate.openCard(folder / "Card");
    EXPECT_TRUE(*model.scanning);
    // The first review has to finish, or `scanning` would still be set from it and say nothing
    // about the second click.
    ASSERT_TRUE(waitUntil([this] { return !model.busy(); }));
    delegate.openCard(folder / "Card");
    EXPECT_FALSE(*model.scanning);
}

TEST_F(AppDelegateTest, TheEditMenuActsOnTheFocusedField) {
    const test::Screen screen(delegate.window());
    screen.click("New empty project");
    screen.type("empty-project-name", "Elm");
    // The Edit menu is the second entry of the menu bar.
    const QList<QAction*> edit = delegate.window().menuBar()->actions().at(1)->menu()->actions();
    // Select All and Cut empty the field and put "Elm" on the clipboard; two pastes then give
    // "ElmElm".
    for (const char* title : {"Select All", "Cut", "Paste", "Paste"})
        (*std::ranges::find(edit, QString(title), &QAction::text))->trigger();
    EXPECT_EQ(screen.textOf("empty-project-name"), "ElmElm");
}

} // namespace
} // namespace velmora
