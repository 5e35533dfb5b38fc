/*
 * Checks the draft behind the panel's form, which names a shoot from a calendar booking, an
 * existing project or typed text, and describes what copying will do. `draftOf` reviews one
 * unnamed shoot, turns a new draft to it and lets it appear; tests then change the draft, the
 * model or the preferences. They read the hint and plan rows from the draft and the stored choices
 * from the model's shoot, since the draft writes its changes there.
 */
#include "ingest/projects.h"
#include "menubar/panel/shoot_draft.h"
#include "support/model/model_fixture.h"
#include "support/testing.h"

namespace velmora {
namespace {

using namespace std::chrono_literals;
using test::shootMorning;
using testing::ElementsAre;

// The title doubles as the id, and each booking lasts one hour.
Booking bookingAt(const QString& title, Time start, bool allDay = false) {
    return {.id = title, .title = title, .start = start, .end = start + 1h, .allDay = allDay};
}

class ShootDraftTest : public testing::Test, public test::ModelFixture {
protected:
    /// The draft of a new review whose one shoot has these clips.
    ShootDraft draftOf(const std::vector<std::string>& clips = {"A.MP4"}) {
        review({makeShoot("", clips)});
        ShootDraft draft(*model);
        // The draft must be turned to a shoot before it appears, because appearing applies the
        // defaults to that shoot.
        draft.turnTo(shootAt(0).id);
        draft.appear();
        return draft;
    }

    /// The end of the one clip of `draftOf()`.
    const Time shootEnd = shootMorning + 10s;
};

TEST_F(ShootDraftTest, MatchesOnlyANearTimedBookingForAnUntouchedShoot) {
    using Before = std::function<void(ShootDraft&)>;
    // This leaves the name empty again, yet the shoot counts as touched and must not be filled in
    // by a match.
    const auto typeAndClear = [](ShootDraft& draft) {
        draft.type("1");
        draft.type("");
    };
    // The order of rows matters. The third moves the clock by 180 minutes, so a booking 3 h later
    // is now near, and the two after it would match but for their own change. For the all-day row
    // the booking is 3 h off, so the limit goes up to 900 minutes and leaves "all day" as the sole
    // reason to refuse. The last row relies on that limit too.
    const struct {
        const char* name;
        Booking booking;
        Before before;
        bool matches;
    } cases[] = {
        {"at the limit", bookingAt("Elm", shootEnd + 45min), {}, true},
        {"past the limit", bookingAt("Elm", shootEnd + 46min), {}, false},
        {"near by the corrected clock", bookingAt("Elm", shootEnd + 3h), [this](auto&) { model->updateClock(180); },
         true},
        {"typed and cleared", bookingAt("Elm", shootEnd + 3h), typeAndClear, false},
        {"no longer selected", bookingAt("Elm", shootEnd + 3h), [this](auto&) { model->select({}); }, false},
        {"all day", bookingAt("Elm", shootEnd, true), [](auto&) { Prefs::store().set("matchMinutes", 900.0); }, false},
        {"turned off", bookingAt("Elm", shootEnd), [](auto&) { Prefs::store().set("autoMatchBooking", false); }, false},
    };
    // Settings and the clock carry over from case to case.
    for (const auto& [name, booking, before, matches] : cases) {
        ShootDraft draft = draftOf();
        if (before)
            before(draft);
        draft.autoMatch({booking});
        EXPECT_EQ(shootAt(0).name, matches ? "Elm" : "") << name;
        EXPECT_EQ(draft.hint().startsWith("Matched from your calendar"), matches) << name;
    }
}

TEST_F(ShootDraftTest, HintSaysWhatTheNameWillDo) {
    model->existingProjects = QStringList{"Oak Lane"};
    ShootDraft draft = draftOf({"A.JPG"});
    // The steps build on one another. Calendar reading stays on from the third, but a chosen or
    // typed name takes over the hint. Blanks around " Oak Lane " do not hide the existing project,
    // and sending the photos away outranks the name.
    const std::pair<std::function<void()>, QString> steps[] = {
        {[] {}, "No bookings on tue 4 mar 2025. Type the address."},
        {[&] { model->calendar.bookings = std::vector{bookingAt("Elm", shootMorning)}; },
         "Pick the booking, or type the address."},
        {[&] { model->calendar.busy = true; }, "Reading your calendar…"},
        {[&] { draft.chooseBooking(draft.bookings().at(0)); }, "Makes a new Elm project."},
        {[&] { draft.type(" Oak Lane "); }, "Adds to the Oak Lane project you already have."},
        {[&] { draft.setPhotosToEditors(true); }, "Photos only, so no video project is made."},
    };
    for (const auto& [step, hint] : steps) {
        step();
        EXPECT_EQ(draft.hint(), hint);
    }
    // The booking chosen two steps earlier must go, or the shoot would keep pointing at "Elm"
    // under another name.
    EXPECT_FALSE(shootAt(0).bookingID) << "typing detaches the booking";
}

TEST_F(ShootDraftTest, OffersTheFiveNearestBookingsAndFourProjects) {
    ShootDraft draft = draftOf();
    std::vector<Booking> day;
    // Seven bookings, named by their hours from the shoot: −8, −6, −4, −2, 0, 2 and 4. The five
    // expected come by closeness, not by time, which drops −6 and −8. As each lasts an hour, the
    // one at −2 ends one hour before the shoot, while the one at 2 starts two hours after.
    for (int hours = -8; hours <= 4; hours += 2)
        day.push_back(bookingAt(QString::number(hours), shootMorning + std::chrono::hours(hours)));
    model->calendar.bookings = day;
    QStringList titles;
    for (const Booking& booking : draft.bookings())
        titles << booking.title;
    EXPECT_THAT(titles, ElementsAre("0", "-2", "2", "-4", "4"));

    // Five names contain "elm" in some mix of capitals, so "6 elM" is the one cut by the limit of
    // four.
    model->existingProjects = QStringList{"1 ELM", "2 Oak", "3 elm", "4 Elm", "5 eLm", "6 elM"};
    draft.type("elm");
    EXPECT_THAT(draft.projects(), ElementsAre("1 ELM", "3 elm", "4 Elm", "5 eLm"));
    draft.type("2 oak");
    EXPECT_THAT(draft.projects(), ElementsAre("2 Oak"));
    // Typing a project's name merely offers it; the shoot counts as going into an existing project
    // once that is chosen, and then the offers disappear.
    EXPECT_FALSE(shootAt(0).existing);
    draft.chooseProject("2 Oak");
    EXPECT_THAT(draft.projects(), ElementsAre());
    EXPECT_TRUE(shootAt(0).existing);
}

TEST_F(ShootDraftTest, PlanAccountsForEveryIncludedFile) {
    // With this template file on disk, a new project shows a project file row; the existing
    // project further down shows none.
    test::writeFile(templateURL(projects) / "Project Files/Project Template.drp");
    // Three videos, one photo and two sound files: the numbers in the row below must add up to
    // these six.
    ShootDraft mixed = draftOf({"A.MP4", "B.MP4", "C.MP4", "D.JPG", "E.WAV", "F.WAV"});
    EXPECT_EQ(mixed.copyRow().value().title, "3 clips, 1 photo, 2 audio or proxy files into a new project");
    EXPECT_EQ(mixed.copyRow().value().detail, model->driveName() + " › the property › Footage");
    EXPECT_EQ(mixed.photosRow().value().detail, "Off. Photos stay in the project's Photos folder.");
    EXPECT_TRUE(mixed.projectFileRow());

    model->existingProjects = QStringList{"Elm"};
    mixed.type("Elm");
    // The photo now leaves the copy row, which names 3 + 2 files, and is accounted for by the
    // photos row instead.
    mixed.setPhotosToEditors(true);
    EXPECT_EQ(mixed.copyRow().value().title, "3 clips, 2 audio or proxy files added to the existing project");
    EXPECT_EQ(mixed.photosRow().value().detail, fileName(folder.path()) + " › AutoHDR › SALES › Elm › 01-RAW-Photos");
    EXPECT_FALSE(mixed.projectFileRow());
}

TEST_F(ShootDraftTest, PhotosGoToTheEditorsByDefaultUntilSwitchedOff) {
    // The default depends on this folder: in the test before, where it is not created, the photo
    // route starts as off.
    createFolders(model->photoRoot());
    ShootDraft draft = draftOf({"A.JPG", "B.JPG"});
    EXPECT_EQ(shootAt(0).autoHDR, true);
    // All files go to the editors, so nothing is left to copy into a project and the row is
    // absent.
    EXPECT_FALSE(draft.copyRow());

    draft.setPhotosToEditors(false);
    // Appearing again must not bring the default back over the user's choice.
    draft.appear();
    EXPECT_EQ(shootAt(0).autoHDR, false);
    EXPECT_EQ(draft.copyRow().value().title, "2 photos into a new project");
}

TEST(DayLabel, NamesTheLastTwoDays) {
    const Time now = currentTime();
    // Both labels are taken before the day is compared, so a midnight in between is noticed and
    // skips the test instead of failing it.
    const QStringList labels{dayLabel(now), dayLabel(now - 24h)};
    if (localDay(now) != localDay(currentTime()))
        GTEST_SKIP() << "Midnight has just passed.";
    EXPECT_THAT(labels, ElementsAre("Today", "Yesterday"));
}

} // namespace
} // namespace velmora
