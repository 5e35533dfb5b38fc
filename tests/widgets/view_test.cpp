/*
 * Checks how a view follows the data it shows and where pointer and keyboard go. Most cases use a
 * fixture whose view watches a small store: a test writes to the store or operates a control
 * through the screen helper, then compares what is shown, read or focused. Counters in the
 * callbacks reveal work that leaves no visible trace, such as a needless read or a press that got
 * through to a covered button.
 */
#include "support/gui/screen.h"
#include "widgets/kit.h"
#include "widgets/sheet_layer.h"

#include <QApplication>

namespace velmora::test {
namespace {

using testing::ElementsAre;

struct Store : Observable {
    Published<QString> name{this};
    Published<bool> flag{this};
};

class Views : public testing::Test {
protected:
    Views() { view.watch(store); }

    // Declared before the view that watches it, and so destroyed after it.
    Store store;
    View view;
};

TEST_F(Views, ManyAnnouncementsMakeOneRefreshAndAHiddenViewCatchesUpWhenShown) {
    int reads = 0;
    view.setContent(text(store.name).onRefresh([&] { ++reads; }));
    const Screen screen(view);

    // Showing the view has already read the text, so the count starts afresh.
    reads = 0;
    for (const char* name : {"a", "b", "c"})
        store.name = name;
    EXPECT_THAT(screen.texts(), ElementsAre("c"));
    EXPECT_EQ(reads, 1);

    store.name = "d";
    // The refresh for "d" is still due when the view is hidden. Neither "d" nor "e" may then be
    // read, so the count stays at 1 until the view is shown again.
    view.hide();
    store.name = "e";
    settle();
    EXPECT_EQ(reads, 1);
    view.show();
    EXPECT_THAT(screen.texts(), ElementsAre("e"));
}

TEST_F(Views, NothingInsideAHiddenPartIsRead) {
    int reads = 0;
    view.setContent(box(text("Inside").onRefresh([&] { ++reads; })).shownIf([this] { return *store.flag; }));
    const Screen screen(view);
    EXPECT_EQ(reads, 0);
    store.flag = true;
    EXPECT_TRUE(screen.shows("Inside"));
}

TEST_F(Views, AFailingReaderOrActionStopsNothingElse) {
    // The return type is spelled out because a lambda that only throws would return void and could
    // not serve as the source of a text.
    const auto fail = []() -> QString { throw std::runtime_error("Expected by the test."); };
    // The working text stands last, so an exception escaping from the first one would keep it from
    // being refreshed.
    view.setContent(column({text(fail), button("Fail", fail), text(store.name)}));
    const Screen screen(view);
    screen.click("Fail");
    store.name = "Still here";
    EXPECT_TRUE(screen.shows("Still here"));
}

TEST_F(Views, AControlGoesBackToItsValueWhenTheWriteIsDropped) {
    // Reads 0 whatever is written, so the segments must return to "Left" and the picker to "One".
    const Binding<int> stuck{[] { return 0; }, [](int) {}};
    view.setContent(column({
        checkbox("Box", {[] { return false; }, [](bool) {}}),
        textField("Field", {[] { return QString("kept"); }, [](const QString&) {}}),
        segmented({"Left", "Right"}, stuck),
        picker(QStringList{"One", "Two"}, stuck).id("picker"),
    }));
    const Screen screen(view);
    screen.click("Box");
    screen.type("Field", "lost");
    screen.click("Right");
    screen.choose("picker", "Two");

    EXPECT_FALSE(screen.checked("Box"));
    EXPECT_EQ(screen.textOf("Field"), "kept");
    EXPECT_TRUE(screen.checked("Left"));
    EXPECT_EQ(screen.textOf("picker"), "One");
}

TEST_F(Views, TheDateFieldPicksADayOfAnotherMonth) {
    // February has no 31st, so the step to the next month cannot simply keep the day. 2024 is a
    // leap year, which makes the 29th a valid choice.
    QDate day(2024, 1, 31);
    view.setContent(dateField(bindingTo(day)).id("day"));
    const Screen screen(view);
    screen.click("day");
    ASSERT_NE(QApplication::activePopupWidget(), nullptr);
    // The calendar is a popup, a window of its own, and needs its own screen helper.
    const Screen month(*QApplication::activePopupWidget());
    month.click("Next month");
    // The days are found by their full date in the long format of the locale, not by the bare
    // number.
    month.click(QLocale().toString(QDate(2024, 2, 29)));

    EXPECT_EQ(day, QDate(2024, 2, 29));
    EXPECT_EQ(screen.textOf("day"), "Feb 29, 2024");
}

TEST_F(Views, ASheetKeepsPointerAndKeyboardToItselfAndGivesTheFocusBack) {
    int pressesBehind = 0;
    QString inner;
    const auto makeSheet = [&]() -> Element {
        return column({textField("Inner", bindingTo(inner)),
                       button("Done", [this] { store.flag = false; }).shortcut(Qt::Key_Escape)});
    };
    Button& behind = button("Behind", [&] { ++pressesBehind; }).shortcut(Qt::CTRL | Qt::Key_Return);
    TextField& outer = textField("Outer", bindingTo(store.name));
    view.setContent(
        overlay({column({behind, outer, spacer()}), new SheetLayer({{[this] { return *store.flag; }, makeSheet}})}));
    const Screen screen(view, {600, 400});
    outer.setFocus();

    // The outer field has the focus at this moment. The letter typed next must still land in
    // "Inner", which proves that the opening sheet took the focus.
    store.flag = true;
    screen.press(Qt::Key_A);
    screen.press(Qt::Key_Tab);
    EXPECT_TRUE(screen.find("Done").hasFocus());
    // "Done" is the last control of the sheet, so the focus must wrap round to "Inner" and not go
    // on to the fields behind.
    screen.press(Qt::Key_Tab);
    EXPECT_TRUE(screen.find("Inner").hasFocus());
    screen.press(Qt::CTRL | Qt::Key_Return);
    EXPECT_EQ(inner, "a");
    EXPECT_EQ(pressesBehind, 0);
    // The topmost widget over the middle of the covered button must be another one, or a click
    // would reach it.
    EXPECT_NE(view.childAt(behind.mapTo(&view, behind.rect().center())), &behind);

    // Escape is the shortcut of "Done", which clears the flag and so closes the sheet.
    screen.press(Qt::Key_Escape);
    EXPECT_TRUE(outer.hasFocus());
    // Enter on the keypad is another key than the Return of the shortcut, and must work as well.
    screen.press(Qt::CTRL | Qt::Key_Enter);
    EXPECT_EQ(pressesBehind, 1);
}

TEST_F(Views, TheKeyboardStaysInASheetWhoseFocusedButtonIsDisabled) {
    const auto makeSheet = [&]() -> Element {
        return column({button("Start", [this] { store.flag = true; }).enabledIf([this] { return !*store.flag; }),
                       button("Done", {})});
    };
    view.setContent(overlay({button("Behind", {}), new SheetLayer({{[] { return true; }, makeSheet}})}));
    const Screen screen(view, {600, 400});

    // The first Tab reaches "Start" and Space presses it, which sets the flag and disables the
    // very button that has the focus. The last Tab must then find "Done", not "Behind".
    for (const Qt::Key key : {Qt::Key_Tab, Qt::Key_Space, Qt::Key_Tab})
        screen.press(key);
    EXPECT_TRUE(*store.flag);
    EXPECT_TRUE(screen.find("Done").hasFocus());
}

TEST_F(Views, AControlIsScrolledIntoViewWhenTheFocusComesFromOutsideItsPage) {
    Button& below = button("Below", {});
    Button& last = button("Last", {});
    // The text of 1000 points pushes "Last" out of a window 400 high, while "Below" stays outside
    // the scrolled page.
    view.setContent(column({scrollView(column({text("Long").fixedHeight(1000), last})), below}));
    const Screen screen(view, {300, 400});

    below.setFocus();
    screen.press(Qt::SHIFT | Qt::Key_Backtab);
    EXPECT_TRUE(last.hasFocus());
    // Equal rectangles mean that the button is visible in full, not just by an edge.
    EXPECT_EQ(last.visibleRegion().boundingRect(), last.rect());
}

} // namespace
} // namespace velmora::test
