/*
 * Pins down the identifiers, distances, ranking and JSON form of bookings with spans on or around
 * one fixed day. Times are given as offsets from midnight UTC on 1 May 2024, so most cases read as
 * clock hours and do not depend on the local zone.
 */
#include "bookings/booking.h"
#include "platform/json.h"
#include "support/testing.h"

namespace velmora {
namespace {

using namespace std::chrono_literals;

constexpr Time midnight = std::chrono::sys_days(2024y / 5 / 1);

Booking booking(const QString& id, std::chrono::seconds start, std::chrono::seconds end, bool allDay = false) {
    return {.id = id, .start = midnight + start, .end = midnight + end, .allDay = allDay};
}

TEST(Booking, IdentifierKeepsTheStoredForm) {
    // 10:00 UTC on that day is 1714521600 + 36000 = 1714557600 seconds. The colon inside the first
    // part is not escaped.
    EXPECT_EQ(occurrenceID("a:b", midnight + 10h), "a:b:1714557600.0");
    EXPECT_EQ(occurrenceID("", midnight + 100ms), ":1714521600.1");
    EXPECT_EQ(occurrenceID("round", Time(2'000'000'000s)), "round:2000000000.0");
    EXPECT_EQ(occurrenceID("early", Time(-60s)), "early:-60.0");
}

TEST(Booking, DistanceIsTheGapBetweenTheSpans) {
    const struct {
        const char* recording;
        std::chrono::seconds from, to;
        double distance;
    } cases[] = {
        {"starts as the booking ends", 15h, 16h, 0},
        {"starts a second later", 15h + 1s, 16h, 1},
        {"covers it", 13h, 16h, 0},
        {"lies inside", 14h + 10min, 14h + 20min, 0},
        {"ends earlier", 12h, 12h + 30min, 5400},
    };
    for (const auto& [recording, from, to, distance] : cases) {
        EXPECT_EQ(bookingDistance(booking("", 14h, 15h), midnight + from, midnight + to), distance) << recording;
        // An all-day booking counts as 43200 seconds, or twelve hours, away even from a recording
        // that it covers. The timed booking of the line above is judged by the gap: 12:30 to 14:00
        // is 5400 seconds.
        EXPECT_EQ(bookingDistance(booking("", 0h, 24h, true), midnight + from, midnight + to), 43200) << recording;
    }
}

TEST(Booking, RankingIsByDistanceThenStartThenGivenOrder) {
    const std::vector bookings{booking("13 h away", 23h, 24h), booking("all day", 0h, 24h, true),
                               booking("1 h after", 11h, 12h), booking("twin z", 10h, 11h),
                               booking("11 h away", 21h, 22h), booking("twin a", 10h, 11h),
                               booking("1 h before", 8h, 9h)};
    // Seen from 10:00, the twins are at distance 0 and keep their given order. The two bookings an
    // hour away are ordered by start, 8:00 before 11:00. The all-day one, at twelve hours, falls
    // between eleven and thirteen.
    QStringList order;
    for (const Booking& ranked : rankedBookings(bookings, midnight + 10h, midnight + 10h))
        order << ranked.id;
    EXPECT_EQ(order.join(", "), "twin z, twin a, 1 h before, 1 h after, 11 h away, all day, 13 h away");
}

TEST(Booking, SurvivesJson) {
    const Booking original{"id", "1 Elm Road", "Leeds", midnight, midnight + 24h, true, "Work"};
    EXPECT_EQ(decode<Booking>(parseJson(jsonText(encode(original)))), original);
}

} // namespace
} // namespace velmora
