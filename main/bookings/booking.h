#pragma once

#include "platform/dates.h"
#include "platform/json_fwd.h"

#include <QString>

#include <vector>

namespace velmora {

/// A calendar that the user may choose.
struct WorkCalendar {
    /// The same at every launch.
    QString id;
    QString title;
    /// The title of the account that holds it.
    QString account;

    bool operator==(const WorkCalendar&) const = default;
};

/// One occurrence of a calendar event.
struct Booking {
    /// As `occurrenceID` makes it.
    QString id;
    QString title;
    QString location;
    Time start;
    Time end;
    bool allDay = false;
    /// The title of its calendar.
    QString calendar;

    bool operator==(const Booking&) const = default;
};

/// "<event>:<seconds since 1970>", as in "a1b2:1714558800.0". The queue and the settings store these, so the form must
/// never change.
QString occurrenceID(const QString& eventID, Time start);

/// Seconds between the booking and the recording span: 0 if they touch or overlap, and always twelve hours for an
/// all-day booking.
double bookingDistance(const Booking& booking, Time from, Time to);

/// All of `bookings`, nearest first; of two that are equally near, the one that starts earlier.
std::vector<Booking> rankedBookings(std::vector<Booking> bookings, Time from, Time to);

void to_json(Json& json, const Booking& booking);
void from_json(const Json& json, Booking& booking);

} // namespace velmora
