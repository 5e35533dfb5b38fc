/*
 * Checks how the state of a camera card becomes the panel's status line, coloured dot and set of
 * actions, and when the card may be called safe to format. `copiedCardBut` starts from a fully
 * copied card and applies one change, so each case shows what that change alone does. The last
 * test covers the title shown while copying.
 */
#include "menubar/panel/card_status.h"
#include "support/testing.h"

namespace velmora {
namespace {

using Change = void (*)(CardStatus&);

// The starting card has 120 files checked, none missing, and nothing running. `Change` is a plain
// function pointer, so the lambdas passed in cannot capture anything.
CardStatus copiedCardBut(Change change) {
    CardStatus card{.hasCard = true,
                    .hasShoots = true,
                    .check = CardCheck{.total = 120},
                    .cardName = "A001",
                    .driveName = "Studio",
                    .modelStatus = "Reading media…"};
    change(card);
    return card;
}

TEST(CardStatus, LineDotAndActionsFollowTheCard) {
    using enum StatusDot;
    using enum CardActions;
    const struct {
        const char* name;
        Change change;
        QString line;
        StatusDot dot;
        CardActions actions;
    } cases[] = {
        {"all copied", [](CardStatus&) {}, "A001 is all on Studio · Safe to format", green, safe},
        {"pulled out", [](CardStatus& card) { card.hasCard = false; }, "Plug in a camera card and it shows up here.",
         none, choose},
        {"scanning",
         [](CardStatus& card) {
             // A scan counts as work in flight, so both flags are set; the check is cleared
             // because there is no result for the card yet.
             card.scanning = card.busy = true;
             card.check.reset();
         },
         "Reading media…", none, scanning},
        {"no media",
         [](CardStatus& card) {
             // No shoots and no check: the line must speak of an empty card, not of a check under
             // way.
             card.hasShoots = false;
             card.check.reset();
         },
         "No video, photos or audio found here.", none, nextSteps},
        {"unchecked", [](CardStatus& card) { card.check.reset(); }, "Checking against Studio…", none, nextSteps},
        {"one shoot open", [](CardStatus& card) { card.check->missing = card.openShoots = 1; },
         "1 of 120 files aren't on Studio yet. Don't format.", red, nextSteps},
        {"two shoots open", [](CardStatus& card) { card.check->missing = card.openShoots = 2; },
         "2 of 120 files aren't on Studio yet. Don't format. 2 shoots on this card still to file.", red, nextSteps},
        {"copying",
         [](CardStatus& card) {
             card.queueRunning = card.busy = true;
             // Missing files would turn the dot red, but a running copy makes it blue. The line
             // still gives the count and the warning.
             card.check->missing = 3;
         },
         "3 of 120 files aren't on Studio yet. Don't format.", blue, copying},
    };
    for (const auto& expected : cases) {
        SCOPED_TRACE(expected.name);
        const CardStatus card = copiedCardBut(expected.change);
        EXPECT_EQ(card.statusText(), expected.line);
        EXPECT_EQ(card.dot(), expected.dot);
        EXPECT_EQ(card.actions(), expected.actions);
        // Safety and the safe set of actions must agree in each case, or the panel could offer one
        // without the other.
        EXPECT_EQ(card.safe(), expected.actions == safe);
    }
}

TEST(CardStatus, NeitherWorkInFlightNorAnEmptyCheckIsSafe) {
    // All files are copied, but running work alone is enough to withhold the all-clear.
    EXPECT_FALSE(copiedCardBut([](CardStatus& card) { card.busy = true; }).safe());
    // With a total of 0 nothing is missing either, so "none missing" must not be enough.
    EXPECT_FALSE(copiedCardBut([](CardStatus& card) { card.check->total = 0; }).safe());
}

TEST(CardStatus, CopyTitleNamesTheKindOfWork) {
    const CopyPosition position{.index = 3, .total = 4, .done = 450, .bytes = 2000};
    EXPECT_EQ(copyTitle({}, position), "Copying 3 of 4 · 450 bytes of 2 KB");
    EXPECT_EQ(copyTitle({.autoHDR = true}, position), "Photos to AutoHDR 3 of 4 · 450 bytes of 2 KB");
    // While proxies are made, the title names the project and leaves out the position and the byte
    // counts.
    EXPECT_EQ(copyTitle({.projectName = "Elm", .status = JobStatus::makingProxies}, position), "Making proxies · Elm");
}

} // namespace
} // namespace velmora
