/*
 * Converts between microsecond times, Qt's millisecond dates and seconds counted from 2001, with
 * addSeconds keeping its results within the years 1 to 9999.
 */
#include "platform/dates.h"

#include <algorithm>
#include <cmath>

namespace velmora {
namespace {

using namespace std::chrono;

constexpr Time referenceDate = sys_days(2001y / January / 1);
constexpr Time earliest = sys_days(1y / January / 1);
constexpr Time latest = sys_days(9999y / December / 31);

} // namespace

Time currentTime() {
    return floor<microseconds>(system_clock::now());
}

Time addSeconds(Time time, double seconds) {
    if (std::isnan(seconds))
        return time;
    const double span = secondsBetween(earliest, latest);
    // Clamped before rounding, since a huge or infinite double would overflow the integer count;
    // the sum is then clamped again.
    const auto offset = round<microseconds>(Seconds(std::clamp(seconds, -span, span)));
    return std::clamp(time + offset, earliest, latest);
}

double secondsBetween(Time from, Time to) {
    return Seconds(to - from).count();
}

QDateTime toDateTime(Time time) {
    // Floor rounds towards the past even before 1970, so half a millisecond before the epoch gives
    // -1, not 0.
    return QDateTime::fromMSecsSinceEpoch(floor<milliseconds>(time).time_since_epoch().count());
}

Time toTime(const QDateTime& dateTime) {
    return Time(milliseconds(dateTime.toMSecsSinceEpoch()));
}

QDate localDay(Time time) {
    return toDateTime(time).date();
}

double toReferenceSeconds(Time time) {
    return secondsBetween(referenceDate, time);
}

Time fromReferenceSeconds(double seconds) {
    return addSeconds(referenceDate, seconds);
}

} // namespace velmora
