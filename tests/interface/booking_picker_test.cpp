/*
 * Drives the booking picker through its widgets and checks both directions: changes to the model
 * and its calendar must appear on the screen, and each way of closing the sheet must leave the
 * right values in the shoot. The fixture prepares one shoot, and open() raises the model's flag
 * and builds a new picker over the same model. Most tests put bookings straight into the calendar;
 * the last one reads them from a calendar server on a private bus.
 */
#include "interface/booking/booking_picker.h"
#include "support/calendar_server.h"
#include "support/gui/screen.h"
#include "support/model/model_fixture.h"

#include <QAbstractButton>
#include <QApplication>

namespace velmora::test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::IsSupersetOf;

constexpr auto noMatch = "No matching bookings. Choose another day or enter a project name manually.";

// Minutes count from shootMorning and may be negative. The ID is the title plus " id", which later
// tests rely on when they name "Oak id".
Booking bookingAt(const QString& title, int startMinute, int endMinute, const QString& location = {}) {
    return {.id = title + " id",
            .title = title,
            .location = location,
            .start = shootMorning + std::chrono::minutes(startMinute),
            .end = shootMorning + std::chrono::minutes(endMinute),
            .calendar = "Work"};
}

class BookingSheet : public testing::Test, protected ModelFixture {
protected:
    BookingSheet() { review({makeShoot("Typed", {"A.MP4"})}); }

    // emplace destroys the picker of an earlier call, so a Screen from before must not be used
    // after opening again. The flag is set by hand here because the tests watch the picker clear
    // it.
    Screen open() {
        model->showBookingPicker = true;
        return Screen(picker.emplace(*model, model->calendar), {620, 700});
    }

    void offerBookings() {
        // From -600 to 840 is 1440 minutes, a whole day that surrounds both other bookings.
        Booking allDay = bookingAt("Editing", -600, 840);
        allDay.allDay = true;
        model->calendar.bookings = {allDay, bookingAt("<i>Elm</i> & Co", 0, 45), bookingAt("Oak", 60, 120, "Seaford")};
    }

    // Reads the rows' accessible names in widget order across all the lists, so a comparison
    // checks the ranking as well as the content.
    static QStringList titles(const Screen& screen) {
        QStringList all;
        for (const QWidget* list : screen.findAll("booking-list"))
            for (const auto* row : list->findChildren<QAbstractButton*>())
                all.append(row->accessibleName());
        return all;
    }

    std::optional<BookingPicker> picker;
};

TEST_F(BookingSheet, RanksByTheCorrectedClockAndNarrowsBySearch) {
    offerBookings();
    const Screen screen = open();
    EXPECT_THAT(titles(screen), ElementsAre("<i>Elm</i> & Co", "Oak", "Editing"));
    EXPECT_THAT(screen.texts(), IsSupersetOf({"All day · Work", "Seaford"}));

    // An hour's correction moves the shoot from Elm's 0 to 45 into Oak's 60 to 120. The all-day
    // booking covers both times and still ranks last.
    model->clockMinutes = 60;
    EXPECT_THAT(titles(screen), ElementsAre("Oak", "<i>Elm</i> & Co", "Editing"));

    // Case is ignored and the location is searched too, but spaces count: a single space finds the
    // one title that contains one, and "oak " finds nothing.
    const std::pair<QString, QStringList> searches[] = {
        {"elm", {"<i>Elm</i> & Co"}}, {"SEAF", {"Oak"}}, {" ", {"<i>Elm</i> & Co"}}, {"oak ", {}}};
    for (const auto& [search, expected] : searches) {
        screen.type("Find a property or booking", search);
        EXPECT_EQ(titles(screen), expected);
        EXPECT_EQ(screen.shows(noMatch), expected.isEmpty());
    }
}

TEST_F(BookingSheet, FollowsTheCalendarAndTheSuggestion) {
    const Screen screen = open();
    EXPECT_FALSE(screen.enabled("Ask Codex to suggest"));
    model->calendar.busy = true;
    // While the calendar is being read, an empty list must not claim that nothing matches.
    EXPECT_FALSE(screen.shows(noMatch) || screen.enabled("Refresh"));

    offerBookings();
    // busy is still true here, so having bookings is enough to enable the button.
    EXPECT_TRUE(screen.enabled("Ask Codex to suggest"));
    model->aiBusy = true;
    EXPECT_FALSE(screen.enabled("Reviewing…"));

    model->suggestedBookingID = "Oak id";
    model->aiMessage = "Suggested: <b>this</b>";
    EXPECT_TRUE(screen.shows("Suggested: <b>this</b>"));
    const QWidgetList marks = screen.findAll("Codex suggestion — confirm visually");
    ASSERT_EQ(marks.size(), 1);
    // The mark has to sit inside Oak's row; finding it somewhere on the sheet would not show which
    // booking is meant.
    EXPECT_TRUE(screen.find("Oak").isAncestorOf(marks.first()));

    model->selectedID = std::nullopt;
    EXPECT_THAT(titles(screen), IsEmpty());
}

TEST_F(BookingSheet, EachWayOutClosesIt) {
    offerBookings();
    open().press(Qt::Key_Escape);
    EXPECT_FALSE(*model->showBookingPicker);
    EXPECT_EQ(shootAt(0).name, "Typed");

    open().click("Oak");
    EXPECT_FALSE(*model->showBookingPicker);
    EXPECT_EQ(shootAt(0).bookingID, "Oak id");

    // bookingID is still set from the click on Oak. With existing set as well, the last check
    // proves that manual entry clears all three values.
    model->editShoot(shootAt(0).id, [](ShootGroup& shoot) { shoot.existing = true; });
    open().click("Enter name manually");
    EXPECT_FALSE(*model->showBookingPicker);
    EXPECT_TRUE(shootAt(0).name.isEmpty() && !shootAt(0).existing && !shootAt(0).bookingID);
}

TEST_F(BookingSheet, PickingAnotherDayReadsIt) {
    const PrivateBus bus(PrivateBus::Kind::session);
    const CalendarServer server(bus, calendarEvent("a", "SUMMARY:Next day\nDTSTART:20250305T100000Z\nDURATION:PT1H"));
    model->calendar.toggle(CalendarServer::personal);
    model->calendar.connect();
    // Connecting is asynchronous; without this wait the empty list below could merely mean that
    // nothing has been read yet.
    ASSERT_TRUE(waitUntil([&] { return *model->calendar.allowed && !*model->calendar.busy; }));
    const Screen screen = open();
    EXPECT_THAT(titles(screen), IsEmpty());

    screen.click("Booking date");
    // The calendar popup is a window of its own, outside the sheet, so it needs its own Screen.
    // Its days are found by their date in the current locale's format.
    Screen(*QApplication::activePopupWidget()).click(QLocale().toString(QDate(2025, 3, 5)));
    EXPECT_TRUE(waitUntil([&] { return screen.shows("Next day"); }));
}

} // namespace
} // namespace velmora::test
