#pragma once

#include <QDateTime>

#include <chrono>

namespace velmora {

/// A point in time. `QDateTime` holds only milliseconds and serves for calendars and labels.
using Time = std::chrono::sys_time<std::chrono::microseconds>;
using Seconds = std::chrono::duration<double>;

Time currentTime();

/// `time` moved by a number of seconds. Saturates some thousand years out; not-a-number counts as 0.
Time addSeconds(Time time, double seconds);

/// Positive when `to` is the later one.
double secondsBetween(Time from, Time to);

/// In the local time zone.
QDateTime toDateTime(Time time);
Time toTime(const QDateTime& dateTime);

/// The local calendar day that holds `time`.
QDate localDay(Time time);

/// The form of the state files: seconds since 2001-01-01 00:00:00 UTC.
double toReferenceSeconds(Time time);
Time fromReferenceSeconds(double seconds);

} // namespace velmora
