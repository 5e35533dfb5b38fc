/*
 * Connects to the event store, lists its calendars and reads the bookings of one local day from
 * the selected ones. Connecting and reading events run on the worker queue, and their results are
 * posted to the main queue, where all published values change. A successful connection leads
 * through finishConnecting to loadCalendars and then loadDay, which both depend on the access flag
 * set just before. Each day read carries a number, so that a late answer cannot overwrite a newer
 * one.
 */
#include "bookings/calendar_reader.h"

#include "ingest/prefs.h"
#include "platform/error.h"

#include <QtDebug>

#include <algorithm>

namespace velmora {
namespace {

constexpr auto consentKey = "calendarAccess";
constexpr auto selectionKey = "workCalendars";

// Turns an exception into a value that can be posted to the main thread. No value means success;
// an empty text is still a refusal, for which finishConnecting supplies its own wording.
std::optional<QString> refusalToConnect(EventStore& store) {
    try {
        store.connect();
        return std::nullopt;
    } catch (const std::exception& error) {
        return errorText(error);
    }
}

std::vector<WorkCalendar> sortedChoices(const EventStore& store) {
    std::vector<WorkCalendar> choices;
    for (const EventCalendar& calendar : store.calendars())
        choices.push_back({.id = calendar.id, .title = calendar.title, .account = calendar.account});
    std::ranges::stable_sort(choices, {}, [](const WorkCalendar& calendar) {
        // Composed form makes an accented letter sort alike whether it is stored as one character
        // or as a letter with a combining mark. The comparison is by code point, so capitals come
        // before small letters.
        return calendar.title.normalized(QString::NormalizationForm_C).toStdU32String();
    });
    return choices;
}

Booking toBooking(const CalendarEvent& event, const EventCalendar& calendar) {
    return {.id = occurrenceID(event.id, event.start),
            .title = event.title.isEmpty() ? "Untitled booking" : event.title,
            .location = event.location,
            .start = event.start,
            .end = event.end,
            .allDay = event.allDay,
            .calendar = calendar.title};
}

std::vector<Booking> readBookings(EventStore& store, const std::set<QString>& selection, TimeSpan window) {
    std::vector<Booking> bookings;
    for (const EventCalendar& calendar : store.calendars()) {
        if (!selection.contains(calendar.id))
            continue;
        try {
            for (const CalendarEvent& event : store.events(calendar.id, window))
                bookings.push_back(toBooking(event, calendar));
        } catch (const std::exception& error) {
            // An error while the workers are closing ends the loop without a log entry; what was
            // read so far is still returned.
            if (Workers::closing())
                break;
            // One calendar that cannot be read must not cost the user the others.
            qWarning().noquote() << error.what();
        }
    }
    return bookings;
}

TimeSpan localDayAround(Time time) {
    const QDate date = localDay(time);
    // The end is the start of the next date, not 24 hours later, because a day on which the clocks
    // change lasts 23 or 25 hours.
    return {toTime(date.startOfDay()), toTime(date.addDays(1).startOfDay())};
}

} // namespace

CalendarReader::CalendarReader() {
    const QStringList stored = Prefs::store().textList(selectionKey);
    selected = std::set(stored.begin(), stored.end());
}

void CalendarReader::restoreIfAllowed() {
    if (Prefs::flag(consentKey, false))
        connect();
}

void CalendarReader::connect() {
    busy = true;
    // Consent is stored before the outcome is known, so after a refusal restoreIfAllowed still
    // tries again at the next launch.
    if (!Prefs::flag(consentKey, false))
        Prefs::store().set(consentKey, true);
    queue_.run([this, main = mainQueue_.sender()] {
        // The worker hands back only the refusal; the members change in the posted call.
        main.post([this, refusal = refusalToConnect(store_)] { finishConnecting(refusal); });
    });
}

void CalendarReader::finishConnecting(const std::optional<QString>& refusal) {
    busy = false;
    allowed = !refusal;
    if (refusal)
        message = !refusal->isEmpty() ? *refusal
                                      : "Calendar access is off. Allow access in System Settings → Privacy & Security "
                                        "→ Calendars, or enter a project manually.";
    loadCalendars();
    // After a refusal this only withdraws the bookings of an earlier connection.
    loadDay();
}

void CalendarReader::loadCalendars() {
    if (!*allowed)
        return;
    choices = sortedChoices(store_);
    selected.modify([this](std::set<QString>& ids) {
        // Only the selection in memory shrinks. The stored one keeps a missing calendar until the
        // next toggle writes the current set.
        std::erase_if(ids,
                      [this](const QString& id) { return std::ranges::count(*choices, id, &WorkCalendar::id) == 0; });
    });
    message = choices->empty()
                  ? "No calendars available. Add Google in System Settings → Internet Accounts and enable Calendars."
                  : "Choose your work calendars. The app reads bookings and never edits events.";
}

void CalendarReader::toggle(const QString& id) {
    selected.modify([&](std::set<QString>& ids) {
        // Erasing reports 0 when the identifier was not chosen, and only then is it added.
        if (ids.erase(id) == 0)
            ids.insert(id);
    });
    Prefs::store().set(selectionKey, QStringList(selected->begin(), selected->end()));
    loadDay();
}

void CalendarReader::loadDay() {
    // Raised before the early returns, so that a read still under way is dropped even when nothing
    // is selected any more. If read 4 answers after read 5 has begun, 4 no longer equals the
    // current number.
    const std::int64_t request = ++generation_;
    bookings = std::vector<Booking>();
    // A superseded read never clears this flag itself, so it is cleared here for the early
    // returns.
    busy = false;
    if (!*allowed)
        return;
    if (selected->empty()) {
        message = "Select at least one work calendar.";
        return;
    }
    busy = true;
    // Selection and window are captured as values on the main thread, so the worker does not touch
    // the published ones while the user changes them.
    queue_.run([this, request, selection = *selected, window = localDayAround(*day), main = mainQueue_.sender()] {
        main.post([this, request, found = readBookings(store_, selection, window)] {
            if (request == generation_)
                publishDay(found);
        });
    });
}

void CalendarReader::publishDay(std::vector<Booking> found) {
    // Bookings arrive grouped by calendar; the stable sort merges them by start and keeps calendar
    // order for equal starts.
    std::ranges::stable_sort(found, {}, &Booking::start);
    busy = false;
    bookings = std::move(found);
    message = bookings->empty()
                  ? "No bookings on this day. Choose another date or enter a project name."
                  : QString::number(bookings->size()) +
                        " bookings read from your selected calendars. Times are a guide, not a restriction.";
}

} // namespace velmora
