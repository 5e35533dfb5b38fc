#pragma once

#include "platform/dates.h"

#include <QString>

#include <memory>
#include <vector>

namespace velmora {

struct EventCalendar {
    QString id;
    QString title;
    QString account;
};

/// One occurrence of an event. A text that the event lacks is empty.
struct CalendarEvent {
    /// Shared by all occurrences of a repeating event.
    QString id;
    QString title;
    QString location;
    /// An all-day event runs from one local midnight to another.
    Time start;
    Time end;
    bool allDay = false;
};

/// From `from` up to, but without, `to`.
struct TimeSpan {
    Time from;
    Time to;
};

/// The desktop's calendars, local and online, as the Evolution Data Server keeps them. It only reads, and does nothing
/// at all before `connect`.
///
/// `connect` and `events` wait for the server, so they belong on one serial `Workers`; they give up as soon as those
/// are closing, whatever the server does. Both throw an error with a readable reason.
class EventStore {
public:
    EventStore();
    ~EventStore();

    /// Has the server started if need be, and makes sure that it answers.
    void connect();

    /// The enabled calendars that belong to an account, as the server last announced them. Any thread; never waits.
    std::vector<EventCalendar> calendars() const;

    /// The occurrences that lie in `window` at least in part. An event without a start is left out.
    std::vector<CalendarEvent> events(const QString& calendarID, TimeSpan window);

private:
    struct State;
    std::unique_ptr<State> state_;
};

} // namespace velmora
