/*
 * Drives a CalendarReader against a calendar server on a private bus and compares the bookings,
 * message and flags that it publishes. Requests run on while `busy` is set, so a test sets the day
 * and selection, makes the request and lets the reader settle before it looks at a result. Further
 * tests kill, freeze or remove the server, to see that the reader recovers, reports the reason or
 * can be destroyed without waiting.
 */
#include "bookings/calendar_reader.h"
#include "ingest/prefs.h"
#include "support/calendar_server.h"
#include "support/testing.h"

namespace velmora {
namespace {

using namespace test;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::StartsWith;

constexpr auto noBookings = "No bookings on this day. Choose another date or enter a project name.";

/// Makes the user's zone differ from the server's, which stays at the sandbox's UTC.
class LocalZone {
public:
    explicit LocalZone(const char* name) { use(name); }
    // Goes back to UTC and not to whatever was set before, so two of these must not be nested.
    ~LocalZone() { use("UTC"); }

private:
    // The C library may keep using the old zone after the variable has changed, until tzset()
    // reads it again.
    static void use(const char* name) {
        ::setenv("TZ", name, 1);
        ::tzset();
    }
};

// Noon by the local clock, so a LocalZone has to be in place before the call. Noon is well away
// from the edges of the day and from the hours in which New York's clocks change.
Time noonOf(const char* date) {
    return toTime(QDateTime(QDate::fromString(date, Qt::ISODate), QTime(12, 0)));
}

// The title doubles as the event's identifier, so titles must differ within a calendar. `start` is
// passed on as written: with a trailing Z it is UTC, without one it is a time by whatever clock is
// local.
std::string hourAt(const std::string& start, const std::string& title) {
    return calendarEvent(title, "SUMMARY:" + title + "\nDTSTART:" + start + "\nDURATION:PT1H");
}

/// "Title 05-01 10:00 to 05-01 11:00" for each, by the local clock.
std::vector<std::string> lines(const std::vector<Booking>& bookings) {
    const auto clock = [](Time time) { return toDateTime(time).toString("MM-dd HH:mm"); };
    std::vector<std::string> lines;
    lines.reserve(bookings.size());
    for (const Booking& booking : bookings)
        lines.push_back((booking.title + (booking.allDay ? " (all day) " : " ") + clock(booking.start) + " to " +
                         clock(booking.end))
                            .toStdString());
    return lines;
}

// A failed assertion leaves only this helper. The calling test carries on, and its later
// expectations may then fail as well.
void settle(const CalendarReader& reader) {
    ASSERT_TRUE(waitUntil([&] { return !*reader.busy; }));
}

// Selection and day are set before connecting because connecting also reads the bookings of that
// day. Several tests look at them straight after this call.
void connectTo(CalendarReader& reader, std::set<QString> calendars = {CalendarServer::personal}) {
    reader.selected = std::move(calendars);
    reader.day = noonOf("2024-05-01");
    reader.connect();
    settle(reader);
    ASSERT_TRUE(*reader.allowed) << reader.message->toStdString();
}

// Returns a copy of the list, which a later request on the same reader leaves alone.
std::vector<Booking> read(CalendarReader& reader, const char* date) {
    reader.day = noonOf(date);
    reader.loadDay();
    settle(reader);
    return *reader.bookings;
}

// D-Bus calls give up after 25 seconds by default. Ending in under 20 shows that the destructor
// did not sit out such a time-out.
void expectEndsWithoutTheServer(std::unique_ptr<CalendarReader>& reader) {
    constexpr double lessThanAnyTimeOut = 20;
    const Time before = currentTime();
    reader.reset();
    EXPECT_LT(secondsBetween(before, currentTime()), lessThanAnyTimeOut);
}

class Calendars : public testing::Test {
protected:
    // As a member of the fixture, the bus exists before the test body can change the local zone.
    const PrivateBus bus{PrivateBus::Kind::session};
};

TEST_F(Calendars, EachLocalDayHoldsItsOwnOccurrences) {
    const LocalZone zone("America/New_York");
    // Eight daily occurrences from 8 March at 9:00 New York time, of which the 11th is taken out.
    // The following events with the same identifier replace single occurrences, named by their
    // original start: 13:00 UTC on the 13th is 9:00 there, as summer time began on the 10th.
    const std::string series = "SUMMARY:Daily\nDTSTART;TZID=America/New_York:20240308T090000\nDURATION:PT1H\n"
                               "RRULE:FREQ=DAILY;COUNT=8\nEXDATE;TZID=America/New_York:20240311T090000";
    // Two events tell a local day from 24 hours. 10 March starts at 05:00 UTC and lasts 23 hours,
    // so an event at 04:00 UTC on the 11th already belongs to the 11th. 3 November starts at 04:00
    // UTC and lasts 25, so 04:30 UTC on the 4th still belongs to the 3rd.
    const CalendarServer server(
        bus, calendarEvent("daily", series) +
                 calendarEvent("daily", "SUMMARY:Later\nRECURRENCE-ID;TZID=America/New_York:20240312T090000\n"
                                        "DTSTART;TZID=America/New_York:20240312T150000\nDURATION:PT30M") +
                 calendarEvent("daily", "SUMMARY:Far off\nRECURRENCE-ID:20240313T130000Z\n"
                                        "DTSTART:20240420T130000Z\nDTEND:20240420T140000Z") +
                 calendarEvent("daily", "STATUS:CANCELLED\nRECURRENCE-ID:20240314T130000Z\n"
                                        "DTSTART:20240314T130000Z\nDTEND:20240314T140000Z") +
                 hourAt("20240311T040000Z", "After the short day") + hourAt("20241104T043000Z", "25th hour") +
                 calendarEvent("fair", "SUMMARY:Fair\nDTSTART;VALUE=DATE:20240501\nDTEND;VALUE=DATE:20240502") +
                 calendarEvent("weekly", "SUMMARY:Weekly\nDTSTART;VALUE=DATE:20241027\nRRULE:FREQ=WEEKLY;COUNT=3\n"
                                         "EXDATE;VALUE=DATE:20241110") +
                 calendarEvent("tokyo", "SUMMARY:Tokyo\nDTSTART;TZID=Asia/Tokyo:20240602T080000\n"
                                        "DTEND;TZID=Europe/London:20240602T020000") +
                 hourAt("20240701T003000", "No zone") +
                 calendarEvent("moment", "SUMMARY:Moment\nDTSTART:20240801T040000Z") +
                 calendarEvent("long", "SUMMARY:Long\nDTSTART:20240901T160000Z\nDTEND:20240920T040000Z") +
                 "BEGIN:VTIMEZONE\nTZID:Own\nBEGIN:STANDARD\nDTSTART:19700101T000000\nTZOFFSETFROM:+0530\n"
                 "TZOFFSETTO:+0530\nEND:STANDARD\nEND:VTIMEZONE\n" +
                 calendarEvent("own", "SUMMARY:Own zone\nDTSTART;TZID=Own:20241001T193000\nDURATION:PT1H"));
    CalendarReader reader;
    connectTo(reader);

    // A day holds what overlaps it, with its end excluded: the long event shows on 10 September
    // but not on the 20th, at whose midnight it ends. The event without a length at midnight
    // belongs to the day that begins there. Zones are converted separately for start and end: 8:00
    // in Tokyo is 19:00 of the day before in New York, and 2:00 in London is 21:00.
    const std::pair<const char*, std::vector<std::string>> days[] = {
        {"2024-03-09", {"Daily 03-09 09:00 to 03-09 10:00"}},
        {"2024-03-10", {"Daily 03-10 09:00 to 03-10 10:00"}},               // 23 hours long
        {"2024-03-11", {"After the short day 03-11 00:00 to 03-11 01:00"}}, // the series' exception
        {"2024-03-12", {"Later 03-12 15:00 to 03-12 15:30"}},
        {"2024-03-13", {}}, // moved to April
        {"2024-03-14", {}}, // cancelled
        {"2024-04-20", {"Far off 04-20 09:00 to 04-20 10:00"}},
        {"2024-04-30", {}},
        {"2024-05-01", {"Fair (all day) 05-01 00:00 to 05-02 00:00"}},
        {"2024-05-02", {}},
        {"2024-06-01", {"Tokyo 06-01 19:00 to 06-01 21:00"}},
        {"2024-06-02", {}},
        {"2024-07-01", {"No zone 07-01 00:30 to 07-01 01:30"}},
        {"2024-07-31", {}},
        {"2024-08-01", {"Moment 08-01 00:00 to 08-01 00:00"}},
        {"2024-09-10", {"Long 09-01 12:00 to 09-20 00:00"}},
        {"2024-09-20", {}},
        {"2024-10-01", {"Own zone 10-01 10:00 to 10-01 11:00"}},
        {"2024-11-03", // 25 hours long
         {"Weekly (all day) 11-03 00:00 to 11-04 00:00", "25th hour 11-03 23:30 to 11-04 00:30"}},
        {"2024-11-10", {}},
    };
    // One reader serves all the dates in turn, so a booking left over from the previous date would
    // also show up here.
    for (const auto& [date, expected] : days)
        EXPECT_EQ(lines(read(reader, date)), expected) << date;
}

TEST_F(Calendars, AChangeToAllFutureOccurrencesHoldsUntilTheNextSuchChange) {
    const LocalZone zone("America/New_York");
    // `from` starts with the colon that ends the property's parameters, followed by the original
    // start of the first occurrence that changes.
    const auto change = [](const std::string& from, const std::string& properties) {
        return calendarEvent("weekly", "RECURRENCE-ID;RANGE=THISANDFUTURE" + from + "\n" + properties);
    };
    // The changes are listed out of order, April before February, so they have to be sorted out by
    // the occurrence they name. Each moves its occurrences by a fixed distance: Monday 19 February
    // at 9:00 becomes Thursday the 22nd at 15:00, and Monday 15 April becomes the Saturday before
    // it, for two days.
    const CalendarServer server(
        bus, calendarEvent("weekly", "SUMMARY:Mondays\nDTSTART;TZID=America/New_York:20240212T090000\nDURATION:PT1H\n"
                                     "RRULE:FREQ=WEEKLY\nEXDATE;TZID=America/New_York:20240318T090000") +
                 change(":20240415T130000Z", "SUMMARY:Weekends\nDTSTART;VALUE=DATE:20240413\nDURATION:P2D") +
                 change(":20240219T140000Z", "SUMMARY:Thursdays\nDTSTART:20240222T200000Z\nDURATION:PT30M") +
                 change(":20241118T140000Z", "STATUS:CANCELLED\nDTSTART:20241118T140000Z") +
                 calendarEvent("weekly", "SUMMARY:Once\nRECURRENCE-ID:20240325T130000Z\n"
                                         "DTSTART:20240326T160000Z\nDURATION:PT1H"));
    CalendarReader reader;
    connectTo(reader);

    // Monday 11 March moves to Thursday the 14th and stays at 15:00 by the local clock. The
    // exception on Monday the 18th also removes Thursday the 21st, and the single change to Monday
    // the 25th takes the place of Thursday the 28th. From 15 April the weekend rule replaces the
    // Thursday one, so the 18th is empty and Monday the 22nd shows on the 20th.
    const std::pair<const char*, std::vector<std::string>> days[] = {
        {"2024-02-12", {"Mondays 02-12 09:00 to 02-12 10:00"}},
        {"2024-02-15", {}},
        {"2024-02-19", {}},
        {"2024-02-22", {"Thursdays 02-22 15:00 to 02-22 15:30"}},
        {"2024-02-26", {}},
        {"2024-02-29", {"Thursdays 02-29 15:00 to 02-29 15:30"}}, // too far from any Monday for the server to see
        {"2024-03-14", {"Thursdays 03-14 15:00 to 03-14 15:30"}}, // the clocks have gone forward
        {"2024-03-21", {}},                                       // the series' exception
        {"2024-03-26", {"Once 03-26 12:00 to 03-26 13:00"}},
        {"2024-03-28", {}},
        {"2024-04-11", {"Thursdays 04-11 15:00 to 04-11 15:30"}},
        {"2024-04-18", {}},
        {"2024-04-20", {"Weekends (all day) 04-20 00:00 to 04-22 00:00"}},
        {"2024-11-10", {"Weekends (all day) 11-09 00:00 to 11-11 00:00"}}, // and back
        {"2024-11-16", {}},                                                // cancelled from here on
        {"2024-11-25", {}},
    };
    for (const auto& [date, expected] : days)
        EXPECT_EQ(lines(read(reader, date)), expected) << date;
}

TEST_F(Calendars, ListsTheUsableEventsOfTheChosenCalendarsByStart) {
    const CalendarServer server(bus, hourAt("20240501T080000Z", "Not chosen"));
    // The doubled backslash puts an escaped comma into the calendar text, which has to come back
    // as a plain comma. The repetition gives two occurrences, at 10:00 and 14:00 UTC.
    server.addCalendar("work", "Work",
                       calendarEvent("twice", "SUMMARY:Café\\, 1 Elm\nLOCATION:Leeds\nDTSTART:20240501T100000Z\n"
                                              "DURATION:PT1H\nRRULE:FREQ=HOURLY;INTERVAL=4;COUNT=2") +
                           calendarEvent("startless", "SUMMARY:No start\nDTEND:20240501T110000Z"));
    server.addCalendar("agency", "Agency", calendarEvent("bare", "DTSTART:20240501T120000Z\nDURATION:PT1H"));
    // This calendar can be chosen but not read. It must neither spoil the reading of the other two
    // nor drop out of the selection.
    server.addCalendar("broken", "Broken", hourAt("20240501T080000Z", "Unreachable"), "no-such-backend");
    CalendarReader reader;
    connectTo(reader, {"work", "agency", "broken"});

    const auto at = [](int hour) { return addSeconds(noonOf("2024-05-01"), (hour - 12) * 3600); };
    EXPECT_THAT(*reader.selected, testing::Contains("broken"));
    // The list is ordered by start across calendars, so the agency's 12:00 stands between the two
    // occurrences from the other one. Those share an identifier and differ by the start in
    // seconds: 1714572000 is 14:00 UTC. An event without a title gets a substitute, and one
    // without a start is left out.
    EXPECT_THAT(*reader.bookings,
                ElementsAre(Booking{"twice:1714557600.0", "Café, 1 Elm", "Leeds", at(10), at(11), false, "Work"},
                            Booking{"bare:1714564800.0", "Untitled booking", "", at(12), at(13), false, "Agency"},
                            Booking{"twice:1714572000.0", "Café, 1 Elm", "Leeds", at(14), at(15), false, "Work"}));
    EXPECT_EQ(*reader.message, "3 bookings read from your selected calendars. Times are a guide, not a restriction.");
    read(reader, "2024-05-02");
    EXPECT_EQ(*reader.message, noBookings);
}

TEST_F(Calendars, NothingIsTouchedBeforeConsentWhichIsThenRemembered) {
    const CalendarServer server(bus, hourAt("20240501T100000Z", "Elm"));
    {
        CalendarReader reader;
        const QString invitation = *reader.message;
        // None of these three requests may set the reader to work or change its message as long as
        // nobody has connected.
        reader.restoreIfAllowed();
        reader.toggle(CalendarServer::personal);
        reader.loadCalendars();
        EXPECT_FALSE(*reader.busy);
        EXPECT_EQ(*reader.message, invitation);
    }
    // Still not running after the first reader is gone: a single call to the server would have
    // been too much.
    EXPECT_FALSE(server.running());
    {
        CalendarReader reader;
        connectTo(reader);
    }
    // Imitates a new launch: the preferences are read afresh and a new reader is made, which is
    // never told to connect.
    Prefs::store().reload();
    CalendarReader nextLaunch;
    // The day has to be set before the restore, which reads its bookings too.
    nextLaunch.day = noonOf("2024-05-01");
    nextLaunch.restoreIfAllowed();
    settle(nextLaunch);
    EXPECT_THAT(lines(*nextLaunch.bookings), ElementsAre(StartsWith("Elm")));
}

TEST_F(Calendars, ChoicesAreSortedAndTheSelectionIsSavedOnlyByToggling) {
    const CalendarServer server(bus);
    server.addCalendar("small", "b");
    server.addCalendar("capital", "B");
    server.addCalendar("decomposed", "A\u0301");
    // A saved choice that matches no calendar. It is absent from the selection after connecting
    // but stays in the preferences, since only a toggle writes them.
    Prefs::store().set("workCalendars", QStringList{"vanished"});
    CalendarReader reader;
    reader.connect();
    settle(reader);

    // Calendars of other accounts are passed over, as the test does not determine which of them
    // exist.
    QStringList order;
    for (const WorkCalendar& calendar : *reader.choices)
        if (calendar.account == "On This Computer")
            order << calendar.id;
    // The order is by character code, capitals before small letters. The accented A comes last
    // because it is compared in its composed form, U+00C1. By its plain first letter it would lead
    // the list.
    EXPECT_EQ(order.join(' '), "capital system-calendar small decomposed");
    EXPECT_THAT(*reader.selected, IsEmpty());
    EXPECT_EQ(*reader.message, "Select at least one work calendar.");
    EXPECT_EQ(Prefs::store().textList("workCalendars"), QStringList{"vanished"});

    // Small goes on, capital goes on and small goes off again, which leaves capital. The vanished
    // identifier disappears here, as what is written is the current selection.
    for (const char* id : {"small", "capital", "small"})
        reader.toggle(id);
    EXPECT_EQ(Prefs::store().textList("workCalendars"), QStringList{"capital"});

    server.addCalendar("late", "Added meanwhile");
    // The list is requested anew on each attempt, because the server may take a while to announce
    // a new calendar. Its name sorts before "B", so it has to arrive at the front.
    EXPECT_TRUE(waitUntil([&] {
        reader.loadCalendars();
        return reader.choices->front().id == "late";
    }));
}

TEST_F(Calendars, AStaleAnswerIsDropped) {
    const CalendarServer server(bus, hourAt("20240502T100000Z", "Stale") + hourAt("20240503T100000Z", "Fresh"));
    CalendarReader reader;
    connectTo(reader);
    // Collects whatever is published and not just the last list, since a stale list that was soon
    // replaced would otherwise go unnoticed. The day that connectTo reads is empty and adds
    // nothing.
    std::vector<Booking> published;
    const Subscription watching = reader.bookings.subscribe(
        [&](const std::vector<Booking>& list) { std::ranges::copy(list, std::back_inserter(published)); });

    // This request is not waited for, so the next one overtakes it while it is under way.
    reader.day = noonOf("2024-05-02");
    reader.loadDay();
    read(reader, "2024-05-03");

    EXPECT_THAT(lines(published), ElementsAre(StartsWith("Fresh")));
}

TEST_F(Calendars, ReadingGoesOnAfterTheServerCrashed) {
    const CalendarServer server(bus, hourAt("20240501T100000Z", "Elm"));
    CalendarReader reader;
    connectTo(reader);
    // The reader is not told about the crash and gets no new connect(): loading a day has to cope
    // by itself. The second crash puts connect() to the same test.
    server.kill();
    EXPECT_THAT(lines(read(reader, "2024-05-01")), ElementsAre(StartsWith("Elm")));

    server.kill();
    connectTo(reader);
    EXPECT_THAT(lines(*reader.bookings), ElementsAre(StartsWith("Elm")));
}

TEST_F(Calendars, AHungServerHoldsUpNeitherRequestsNorQuitting) {
    const CalendarServer server(bus);
    auto reading = std::make_unique<CalendarReader>();
    auto connecting = std::make_unique<CalendarReader>();
    connectTo(*reading);
    // Freezing has to wait until the first reader is connected, which takes a server that answers.
    // The second then meets the frozen one on its first call.
    server.freeze();

    reading->loadCalendars();
    reading->loadDay();
    connecting->connect();
    // Makes sure that both readers are really held up. Had either finished, destroying it quickly
    // would prove nothing.
    EXPECT_FALSE(waitUntil([&] { return !*reading->busy || !*connecting->busy; }, Seconds(0.2)));

    expectEndsWithoutTheServer(reading);
    expectEndsWithoutTheServer(connecting);
}

/// Fetching the list of calendars is a call that the library cannot cancel.
TEST_F(Calendars, QuittingDoesNotWaitForAServerThatHangsWhileListing) {
    bool asked = false;
    // The assignment is also the return value, so the handler notes the call and returns true. It
    // serves both bus names, whichever the reader turns to first.
    const auto neverAnswer = [&](const QDBusMessage&) { return asked = true; };
    const BusService sources(bus, "org.gnome.evolution.dataserver.Sources5", neverAnswer);
    const BusService calendars(bus, "org.gnome.evolution.dataserver.Calendar8", neverAnswer);
    auto reader = std::make_unique<CalendarReader>();
    reader->connect();
    // The reader may only be destroyed once its call has arrived, or there would be nothing to
    // hang on.
    ASSERT_TRUE(waitUntil([&] { return asked; }));

    expectEndsWithoutTheServer(reader);
}

TEST(CalendarAccess, IsRefusedWithTheReasonWhereThereIsNoBusOrNoServer) {
    // Empty in the first round, where there is no socket to connect to. The bus made at the end of
    // that round gives the second one a bus that knows no calendar server.
    std::optional<PrivateBus> bus;
    for (const char* reason : {"No such file or directory", "not provided by any .service files"}) {
        CalendarReader reader;
        reader.connect();
        settle(reader);
        EXPECT_FALSE(*reader.allowed);
        // GLib puts a technical "GDBus.Error" prefix before errors that come over the bus. It must
        // not reach the user.
        EXPECT_THAT(reader.message->toStdString(),
                    testing::AllOf(StartsWith("Could not reach the calendar server: "), testing::HasSubstr(reason),
                                   testing::Not(testing::HasSubstr("GDBus"))));
        bus.emplace(PrivateBus::Kind::session);
    }
}

TEST(CalendarAccess, EndsWithTheBusWhileTheProgramGoesOn) {
    // Both are optional so that they can be ended while the reader lives on, the server before the
    // bus it uses. By default GLib ends the whole process when a session bus connection closes,
    // which would take the test program along.
    std::optional<PrivateBus> bus(PrivateBus::Kind::session);
    std::optional<CalendarServer> server(std::in_place, *bus, hourAt("20240501T100000Z", "Elm"));
    CalendarReader reader;
    connectTo(reader);
    // Without a booking at this point, the empty list expected at the end would say nothing about
    // clearing.
    ASSERT_EQ(reader.bookings->size(), 1);
    server.reset();
    bus.reset();

    reader.connect();
    settle(reader);

    EXPECT_FALSE(*reader.allowed);
    EXPECT_THAT(*reader.bookings, IsEmpty());
    EXPECT_THAT(reader.message->toStdString(), StartsWith("Could not reach the calendar server: "));
}

} // namespace
} // namespace velmora
