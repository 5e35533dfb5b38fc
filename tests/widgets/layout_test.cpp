/*
 * Checks the geometry of texts, stacks and lazy lists by laying them out at fixed sizes. The list
 * tests share a fixture with 5000 items of uneven height, whose counter tells how many were really
 * built. Contents change through plain variables that announce nothing, so a test that changes one
 * must ask the view for a refresh itself.
 */
#include "support/gui/screen.h"
#include "widgets/kit.h"

#include <QScrollBar>

namespace velmora::test {
namespace {

TEST(TextBlocks, WhatDoesNotFitIsCutFromTheLastLineAndStillCopied) {
    // 6 + 230 + 8 = 244 characters, too many even for three lines of 200 points.
    const QString name = "Start-" + QString(230, 'x') + "-end.MP4";
    const struct {
        int lines;
        Qt::TextElideMode elision;
        const char* pattern;
    } cases[] = {
        {1, Qt::ElideRight, "Start-x+…"},
        {1, Qt::ElideLeft, "…x+-end.MP4"},
        {1, Qt::ElideMiddle, "Start-x+…x+-end.MP4"},
        {3, Qt::ElideMiddle, "Start-x+…x+-end.MP4"},
    };
    for (const auto& [lines, elision, pattern] : cases) {
        const TextBlock block(name, {.font = interfaceFont(Style::body), .lines = lines, .elision = elision}, 200);
        const QString shown = block.layout().text();
        // The pattern must match the whole text, so it also proves which end survived the cut.
        EXPECT_THAT(shown.toStdString(), testing::MatchesRegex(pattern));
        EXPECT_EQ(block.layout().lineCount(), lines) << pattern;
        EXPECT_LE(block.size().width(), 200) << pattern;
        // The whole shown range, ellipsis included, must map back to all 244 characters.
        EXPECT_EQ(block.original(0, static_cast<int>(shown.size())), name) << pattern;
    }
}

TEST(Stacks, ALongTextWrapsAndPushesDownWhatFollowsInsteadOfSqueezingItsNeighbours) {
    QString content = "Short";
    Text& message = text([&] { return content; });
    Button& beside = button("Beside", {});
    Text& below = text("Below");
    View view;
    view.setContent(column({row({box(message), spacer(), beside}), below}));
    const Screen screen(view, {300, 400});
    const QRect buttonBefore = beside.geometry();

    content = QString(240, 'W');
    view.refreshSoon();
    settle();
    EXPECT_EQ(view.width(), 300);
    EXPECT_EQ(beside.x(), buttonBefore.x());
    EXPECT_EQ(beside.size(), buttonBefore.size());
    EXPECT_LT(message.width(), beside.x());
    // The 240 letters contain no space, so this height is reached only if lines may break inside a
    // word.
    EXPECT_GT(message.height(), 10 * below.height());
    EXPECT_GT(below.y(), message.height());
}

class LazyLists : public testing::Test {
protected:
    LazyLists() { view.setContent(scroller); }

    /// Every third item is twice as high.
    Element item(size_t position) {
        ++made;
        // Heights run 40, 40, 80, so the list cannot work out a position from one common height.
        return button("Item " + QString::number(position), {}).fixedHeight(position % 3 == 2 ? 80 : 40);
    }

    size_t count = 5000;
    int made = 0;
    // Declared before the scroller, whose initialiser uses it.
    LazyList& list = lazyList([this] { return count; }, [this](size_t position) { return item(position); });
    ScrollView& scroller = scrollView(column({text("Above").fixedHeight(100), list}));
    View view;
};

TEST_F(LazyLists, OnlyWhatIsInViewIsMadeAndTheEndCanBeReached) {
    const Screen screen(view, {300, 400});
    EXPECT_THAT(screen.texts(), testing::Contains("Item 4"));
    // "Above" leaves 300 of the 400 points. Items 0 to 5 are 320 high even without gaps, so a
    // seventh cannot be in view.
    EXPECT_LE(made, 6);

    QScrollBar& bar = *scroller.verticalScrollBar();
    // The maximum may move once the items near the end are laid out, so the jump is repeated until
    // it holds.
    while (bar.value() < bar.maximum()) {
        bar.setValue(bar.maximum());
        settle();
    }
    const QWidget& last = screen.find("Item 4999");
    // The last row of pixels in a view 400 high is 399.
    EXPECT_EQ(last.mapTo(&view, last.rect().bottomLeft()).y(), 399);
    EXPECT_FALSE(screen.shows("Item 0"));
    // The limit covers the whole way down: the thousands of items jumped over must not be built.
    EXPECT_LE(made, 20);

    count = 2;
    view.refreshSoon();
    EXPECT_THAT(screen.texts(), testing::ElementsAre("Above", "Item 0", "Item 1"));
}

TEST_F(LazyLists, AGridFillsItsLines) {
    list.grid(90, 10);
    const Screen screen(view, {300, 400});
    EXPECT_EQ(screen.find("Item 2").y(), screen.find("Item 0").y());
    // Items 0 to 2 share a line that is as high as item 2, 80 points; item 3 opens the next one 8
    // points below it.
    EXPECT_EQ(screen.find("Item 3").pos(), QPoint(0, 88));
}

TEST_F(LazyLists, TheTabKeyWalksBeyondWhatWasInViewAndBack) {
    const Screen screen(view, {300, 400});
    screen.find("Item 0").setFocus();
    // 30 steps from item 0 lead to item 30, far past the six first built, so the list has to make
    // items as the focus moves. 29 steps back end at item 1.
    for (int step = 0; step < 30; ++step)
        screen.press(Qt::Key_Tab);
    EXPECT_TRUE(screen.find("Item 30").hasFocus());
    EXPECT_FALSE(screen.find("Item 30").visibleRegion().isEmpty());
    for (int step = 0; step < 29; ++step)
        screen.press(Qt::SHIFT | Qt::Key_Backtab);
    EXPECT_TRUE(screen.find("Item 1").hasFocus());
}

} // namespace
} // namespace velmora::test
