#pragma once

#include "bookings/booking.h"
#include "platform/event_store.h"
#include "platform/main_queue.h"
#include "platform/observable.h"
#include "platform/workers.h"

#include <cstdint>
#include <optional>
#include <set>
#include <vector>

namespace velmora {

/// Reads the bookings of one day from the calendars that the user chose. Main thread only. Every operation returns at
/// once and none throws: each outcome is a published value.
class CalendarReader : public Observable {
public:
    /// Touches no calendar; only `connect` does.
    CalendarReader();

    /// Every calendar of every account, by title.
    Published<std::vector<WorkCalendar>> choices{this};
    /// The identifiers of the chosen calendars.
    Published<std::set<QString>> selected{this};
    /// Those of `day`, by start. Each read publishes an empty list first.
    Published<std::vector<Booking>> bookings{this};
    /// The one status line of the calendar area.
    Published<QString> message{this,
                               "Connect your Google work calendar through macOS. Only selected calendars are read."};
    /// Whether a connection is being made or a day is being read.
    Published<bool> busy{this};
    Published<bool> allowed{this};
    /// Any moment of the local day that `loadDay` reads.
    Published<Time> day{this, currentTime()};

    /// Connects if the user has consented in an earlier run.
    void restoreIfAllowed();

    /// Connects, then loads the calendars and the day. The desktop has no prompt of its own, so calling this is the
    /// user's consent, and it is remembered.
    void connect();

    /// Lists `choices` again, and drops calendars that are gone from `selected` without saving that.
    void loadCalendars();

    /// Chooses the calendar or takes the choice back, saves the selection and reads the day again.
    void toggle(const QString& id);

    /// Supersedes every earlier read.
    void loadDay();

private:
    void finishConnecting(const std::optional<QString>& refusal);
    void publishDay(std::vector<Booking> found);

    /// The number of the latest `loadDay`; an answer to any other is dropped.
    std::int64_t generation_ = 0;
    EventStore store_;
    Workers queue_{"Velmora.calendar", 1};
    MainQueue mainQueue_;
};

} // namespace velmora
