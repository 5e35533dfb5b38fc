/*
 * Pins down the sentences, counts and button sets that the review window derives from a shoot,
 * along with the rules for approving, combining and parsing. Each test walks a table of inputs and
 * expected wording. Most build a `ShootGroup` from `clip`, reduce it with `summarize`, and pass
 * both to the functions under test, so a shoot and its summary must describe the same clips. The
 * last two tests need no shoot: they check the source checklist and the clock offset field.
 */
#include "interface/review/wording.h"
#include "interface/window/wording.h"
#include "support/model/model_fixture.h"
#include "support/testing.h"

namespace velmora::test {
namespace {

using namespace std::chrono_literals;

// Each clip weighs 2,000,000 bytes, so one included clip reads as 2 MB and two as 4 MB in the
// expected lines.
MediaClip clip(const QString& name, std::chrono::minutes after, bool included = true) {
    return {.url = toPath("/card/" + name),
            .relativePath = name,
            .recorded = shootMorning + after,
            .bytes = 2'000'000,
            .included = included};
}

TEST(Wording, EachStateOfAShootHasItsTitleCountAndButtons) {
    // The third row is both queued and imported: imported wins, in the title as well as in the
    // buttons. The queued count names just the included clips, while the other states show
    // included out of total.
    const struct {
        bool queued;
        bool imported;
        const char* title;
        const char* count;
        FooterActions actions;
    } cases[] = {
        {false, false, "Is this the right shoot?", "1 of 2 clips", FooterActions::approve},
        {true, false, "This shoot is queued", "Queued · 1 clips", FooterActions::queued},
        {true, true, "Import verified", "1 of 2 clips", FooterActions::imported},
        {false, true, "Import verified", "1 of 2 clips", FooterActions::imported},
    };
    for (const auto& [queued, imported, title, count, actions] : cases) {
        SCOPED_TRACE(title);
        // B.MP4 is excluded, which is where "1 of 2" comes from.
        const ShootGroup shoot{.clips = {clip("A.MP4", 0min), clip("B.MP4", 1min, false)},
                               .name = "Elm Road",
                               .imported = imported,
                               .queuedJobID = queued ? std::optional(newUuid()) : std::nullopt};
        EXPECT_EQ(reviewTitle(shoot), title);
        EXPECT_EQ(shootRowCount(shoot, summarize(shoot)), count);
        EXPECT_EQ(footerActions(false, &shoot), actions);
        // Work in progress outranks the state of the shoot, so all four rows give the stop button
        // here.
        EXPECT_EQ(footerActions(true, &shoot), FooterActions::stop);
        // The blank shoot in the list is the same in each row, so the answer turns on the shoot of
        // the case: once it is queued or imported, the offer goes away.
        EXPECT_EQ(offersEnqueueAll({{}, shoot}), actions == FooterActions::approve);
        // The id passed is that of the first shoot, so the shoot of the case is the one it would
        // be combined with.
        EXPECT_EQ(canCombineWithNext({{.id = Uuid()}, shoot}, Uuid()), actions == FooterActions::approve);
        // Here the id belongs to the last shoot in the list, which has no next one.
        EXPECT_FALSE(canCombineWithNext({{}, shoot}, shoot.id));
    }
    // No shoot is selected: there is nothing to act on, yet running work must still be stoppable.
    EXPECT_EQ(footerActions(false, nullptr), FooterActions::none);
    EXPECT_EQ(footerActions(true, nullptr), FooterActions::stop);
}

TEST(Wording, ApprovalNeedsANameAClipAndTheCard) {
    const struct {
        const char* name;
        bool included;
        bool sourceAvailable;
        bool allowed;
        const char* rowTitle;
    } cases[] = {
        {"Elm Road", true, true, true, "Elm Road"},
        {"", true, true, false, "Shoot 3"},
        {" \n", true, true, false, " \n"}, // Blanks are no name to approve, yet they are shown as typed.
        {"Elm Road", false, true, false, "Elm Road"},
        {"Elm Road", true, false, false, "Elm Road"},
    };
    for (const auto& [name, included, sourceAvailable, allowed, rowTitle] : cases) {
        const ShootGroup shoot{.clips = {clip("A.MP4", 0min, included)}, .name = name};
        EXPECT_EQ(canApprove(shoot, summarize(shoot), sourceAvailable), allowed) << name << included << sourceAvailable;
        // The position counts from 0, so a nameless shoot at 2 is titled "Shoot 3".
        EXPECT_EQ(shootRowTitle(shoot, 2), rowTitle);
    }
}

TEST(Wording, ExcludingClipsChangesCountSizeAndPhotoRouteButNotTheTimes) {
    const struct {
        bool video;
        const char* summary;
        const char* clips;
        const char* photos;
    } cases[] = {
        {true, "Mar 4, 2025 at 10:00 AM – 10:45 AM · 2 clips · 4 MB", "Review clips · 2 included, 0 excluded",
         "Photos go to SALES in AutoHDR. Everything else goes to the project."},
        {false, "Mar 4, 2025 at 10:00 AM – 10:45 AM · 1 clips · 2 MB", "Review clips · 1 included, 1 excluded",
         "Photos only: they go straight to SALES in AutoHDR. The projects drive is not needed."},
    };
    for (const auto& [video, summary, clips, photos] : cases) {
        // The flag includes or excludes the video. Without it the count falls from 2 to 1 and the
        // size from 4 MB to 2 MB, but the range still ends at 10:45, the time of the excluded
        // clip. The photo that remains makes the shoot photos only, which changes the route line.
        const ShootGroup shoot{.clips = {clip("A.JPG", 0min), clip("B.MP4", 45min, video)}};
        EXPECT_EQ(summaryLine(summarize(shoot)), summary);
        EXPECT_EQ(clipSectionTitle(shoot, summarize(shoot)), clips);
        EXPECT_EQ(photoRouteLine(true, summarize(shoot), "SALES"), photos);
        EXPECT_EQ(photoRouteLine(false, summarize(shoot), "SALES"), "Off. Photos go into the project's Photos folder.");
    }
}

TEST(Wording, OnlyExpectedSourcesCountAsReceived) {
    // An empty expectation is not complete, or a project with no checklist would look finished.
    // Sources that nobody expected, such as "Drone", add to neither number.
    const struct {
        std::set<QString> expected;
        std::set<QString> imported;
        const char* line;
        bool complete;
    } cases[] = {
        {{}, {"FX3"}, "0 of 0 received", false},
        {{"FX3", "Audio"}, {"FX3", "Drone"}, "1 of 2 received", false},
        {{"FX3", "Audio"}, {"FX3", "Audio", "Drone"}, "2 of 2 received", true},
    };
    for (const auto& [expected, imported, line, complete] : cases) {
        EXPECT_EQ(countChecklist(expected, imported).line(), line);
        EXPECT_EQ(countChecklist(expected, imported).complete(), complete) << line;
    }
}

TEST(Wording, TheClockOffsetIsOneWholeNumberWithinAWeek) {
    // The limit of 10080 minutes is 7 × 24 × 60, and both ends of the range are allowed.
    const std::pair<const char*, double> accepted[] = {
        {"15", 15}, {"-2.5", -2.5}, {"+5", 5}, {"1e3", 1000}, {"0x10", 16}, {"10080", 10080}, {"-10080", -10080},
    };
    for (const auto& [text, minutes] : accepted)
        EXPECT_EQ(parseClockMinutes(text), minutes) << text;
    // Refused here are blanks on either side, units, a decimal comma, a lone sign, values just
    // past the week, an overflowing number, infinity and NaN.
    for (const char* text : {"", " 5", "\t5", "5 ", "5min", "2,5", "-", "10080.5", "-10081", "1e999", "inf", "nan"})
        EXPECT_EQ(parseClockMinutes(text), std::nullopt) << text;
    // A null character inside the text needs a `QString` built from pieces, since a C string would
    // end there. A parser that stopped at it would wrongly accept 5.
    EXPECT_EQ(parseClockMinutes(QString("5") + QChar(0) + "1"), std::nullopt);
}

} // namespace
} // namespace velmora::test
