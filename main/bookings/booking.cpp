/*
 * Gives each occurrence of an event its own identifier, measures how far a booking lies from a
 * recording span, and ranks bookings by that distance. Both JSON conversions go through one field
 * list, so reading and writing use the same keys.
 */
#include "bookings/booking.h"

#include "platform/json.h"

#include <QLocale>

#include <algorithm>
#include <cmath>

namespace velmora {
namespace {

constexpr double allDayDistance = 12 * 60 * 60;

void bookingFields(auto& json, auto& booking, auto field) {
    field(json, "id", booking.id);
    field(json, "title", booking.title);
    field(json, "location", booking.location);
    field(json, "start", booking.start);
    field(json, "end", booking.end);
    field(json, "allDay", booking.allDay);
    field(json, "calendar", booking.calendar);
}

} // namespace

QString occurrenceID(const QString& eventID, Time start) {
    const QString seconds = QString::number(secondsBetween(Time(), start), 'f', QLocale::FloatingPointShortest);
    // A whole number of seconds prints without a point and gets ".0", so 1714558800 ends as
    // "1714558800.0", while 0.5 stays "0.5".
    return eventID + ":" + seconds + (seconds.contains('.') ? "" : ".0");
}

double bookingDistance(const Booking& booking, Time from, Time to) {
    if (booking.allDay)
        return allDayDistance;
    if (booking.start <= to && booking.end >= from)
        return 0;
    // The nearer edge counts: for a span of 100 to 200 and a booking of 260 to 300 the candidates
    // are 60 and 200, so the result is 60.
    return std::min(std::abs(secondsBetween(to, booking.start)), std::abs(secondsBetween(booking.end, from)));
}

std::vector<Booking> rankedBookings(std::vector<Booking> bookings, Time from, Time to) {
    std::ranges::stable_sort(bookings, {}, [&](const Booking& booking) {
        // Bookings equal in both parts keep the order they came in, because the sort is stable.
        return std::pair(bookingDistance(booking, from, to), booking.start);
    });
    return bookings;
}

void to_json(Json& json, const Booking& booking) {
    bookingFields(json, booking, put);
}

void from_json(const Json& json, Booking& booking) {
    bookingFields(json, booking, take);
}

} // namespace velmora
