#include "platform/event_occurrences.h"

#include "platform/glib_support.h"

#include <algorithm>
#include <map>
#include <optional>
#include <set>

namespace velmora {
namespace {

using namespace std::chrono;
using glib::Ref;

constexpr auto reading = "read the calendar";

/// The server has its own idea of the zone for dates and times that name none. It is asked for more than any zone can
/// differ by, and the exact cut is made here.
constexpr days zoneMargin(2);

TimeSpan widened(TimeSpan span) {
    return {span.from - zoneMargin, span.to + zoneMargin};
}

bool liesIn(const CalendarEvent& event, TimeSpan window) {
    return event.start < window.to && (event.end > window.from || event.start >= window.from);
}

Ref<ICalTime> calendarTime(Time time, ICalTimezone* zone = i_cal_timezone_get_utc_timezone()) {
    const time_t whole = floor<seconds>(time).time_since_epoch().count();
    return Ref<ICalTime>(i_cal_time_new_from_timet_with_zone(whole, false, zone));
}

/// Without a zone, the date and the clock are the user's own.
Time pointInTime(ICalTime* time, ICalTimezone* zone) {
    const QDate date(i_cal_time_get_year(time), i_cal_time_get_month(time), i_cal_time_get_day(time));
    if (i_cal_time_is_date(time))
        return toTime(date.startOfDay());
    if (zone)
        return Time(seconds(i_cal_time_as_timet_with_zone(time, zone)));
    const QTime clock(i_cal_time_get_hour(time), i_cal_time_get_minute(time), i_cal_time_get_second(time));
    return toTime(QDateTime(date, clock));
}

/// What the clocks of `zone`, or else the user's, show at `time`, counted as if they were never put forward or back.
seconds clockReading(Time time, ICalTimezone* zone) {
    if (zone)
        return seconds(i_cal_time_as_timet(calendarTime(time, zone).get()));
    return floor<seconds>(time).time_since_epoch() + seconds(toDateTime(time).offsetFromUtc());
}

/// The moment at which those clocks show `distance` more than they do at `time`.
Time laterByTheClock(Time time, seconds distance, ICalTimezone* zone) {
    return pointInTime(calendarTime(Time(clockReading(time, zone) + distance)).get(), zone);
}

bool changesAllFuture(ECalComponent* component) {
    const Ref<ICalProperty> original(
        i_cal_component_get_first_property(e_cal_component_get_icalcomponent(component), I_CAL_RECURRENCEID_PROPERTY));
    const Ref<ICalParameter> range(original ? i_cal_property_get_first_parameter(original.get(), I_CAL_RANGE_PARAMETER)
                                            : nullptr);
    return range && i_cal_parameter_get_range(range.get()) == I_CAL_RANGE_THISANDFUTURE;
}

/// A date-and-time property of an event, with the zone that it names.
struct Stamp {
    Ref<ICalTime> time;
    ICalTimezone* zone = nullptr;

    Time point() const { return pointInTime(time.get(), zone); }
};

/// What takes the place of one occurrence of a series.
struct Change {
    /// None if it is cancelled.
    std::optional<CalendarEvent> event;
    bool allFuture = false;
};

/// A repeating event with all that was changed of it.
struct Series {
    /// Null for somebody who was invited to single occurrences only.
    Ref<ECalComponent> rules;
    /// By the start that the rules give the occurrence.
    std::map<Time, Change> changes;

    /// Where the change begins that the occurrence follows: its own, or else the last one to all future occurrences.
    std::optional<Time> changeOf(Time regularStart) const {
        std::optional<Time> found;
        for (const auto& [from, change] : changes)
            if (from == regularStart || (change.allFuture && from < regularStart))
                found = from;
        return found;
    }
};

class OccurrenceReader {
public:
    OccurrenceReader(ECalClient* calendar, TimeSpan window, GCancellable* cancel)
        : calendar_(calendar), cancel_(cancel), window_(window) {}

    std::vector<CalendarEvent> read() const {
        std::vector<CalendarEvent> found;
        std::set<std::string> seriesRead;
        for (const Ref<ECalComponent>& component : candidates()) {
            const char* id = e_cal_component_get_uid(component.get());
            const bool repeats =
                e_cal_component_has_recurrences(component.get()) || e_cal_component_is_instance(component.get());
            if (!repeats || !id)
                std::ranges::move(expand(component.get(), window_), std::back_inserter(found));
            else if (seriesRead.insert(id).second)
                std::ranges::move(occurrencesOf(fetchSeries(id)), std::back_inserter(found));
        }
        std::erase_if(found, [this](const CalendarEvent& event) { return !liesIn(event, window_); });
        return found;
    }

private:
    /// What lies near the window, and every change to all future occurrences: the server does not follow those, and
    /// they can move an occurrence here from anywhere.
    std::vector<Ref<ECalComponent>> candidates() const {
        const auto literal = [](Time time) {
            return "(make-time \"" + toDateTime(time).toUTC().toString("yyyyMMdd'T'HHmmss'Z'") + "\")";
        };
        const TimeSpan span = widened(window_);
        auto components = query("(occur-in-time-range? " + literal(span.from) + " " + literal(span.to) + ")");
        for (Ref<ECalComponent>& component : query("(has-recurrences?)"))
            if (changesAllFuture(component.get()))
                components.push_back(std::move(component));
        return components;
    }

    std::vector<Ref<ECalComponent>> query(const QString& expression) const {
        GSList* list = nullptr;
        glib::Error error;
        e_cal_client_get_object_list_as_comps_sync(calendar_, qPrintable(expression), &list, cancel_, error.out());
        error.check(reading);
        return glib::adopt<ECalComponent>(list, g_slist_free);
    }

    /// The whole series is fetched, because an occurrence that was moved far away is not near the window and must
    /// still take the place of the regular one.
    Series fetchSeries(const char* id) const {
        GSList* list = nullptr;
        glib::Error error;
        e_cal_client_get_objects_for_uid_sync(calendar_, id, &list, cancel_, error.out());
        error.check(reading);

        Series series;
        for (Ref<ECalComponent>& component : glib::adopt<ECalComponent>(list, g_slist_free)) {
            if (const auto from = stamp(component.get(), I_CAL_RECURRENCEID_PROPERTY, i_cal_property_get_recurrenceid))
                series.changes[from->point()] = {soleOccurrence(component.get()), changesAllFuture(component.get())};
            else
                series.rules = std::move(component);
        }
        return series;
    }

    std::optional<CalendarEvent> soleOccurrence(ECalComponent* component) const {
        const auto start = startOf(component);
        if (!start || e_cal_component_get_status(component) == I_CAL_STATUS_CANCELLED)
            return std::nullopt;
        e_cal_component_set_rrules(component, nullptr);
        const std::vector<CalendarEvent> events = expand(component, {start->point(), start->point()});
        return events.empty() ? std::nullopt : std::optional(events.front());
    }

    /// At least those in the window.
    std::vector<CalendarEvent> occurrencesOf(const Series& series) const {
        std::vector<CalendarEvent> found = expand(series.rules.get(), window_);
        std::erase_if(found, [&](const CalendarEvent& event) { return series.changeOf(event.start).has_value(); });
        for (const auto& [from, change] : series.changes) {
            if (!change.event)
                continue;
            found.push_back(*change.event);
            if (change.allFuture)
                std::ranges::move(followers(series, from, *change.event), std::back_inserter(found));
        }
        return found;
    }

    /// The occurrences after `from` that go the way of `changed`. They keep their distance from it by the clock, so
    /// that daylight saving alters neither their time of day nor their date.
    std::vector<CalendarEvent> followers(const Series& series, Time from, const CalendarEvent& changed) const {
        const auto first = startOf(series.rules.get());
        if (!first)
            return {};
        ICalTimezone* const zone = changed.allDay ? nullptr : first->zone;
        const TimeSpan origins{window_.from - (changed.end - from), window_.to - (changed.start - from)};
        std::vector<CalendarEvent> found;
        for (const CalendarEvent& regular : expand(series.rules.get(), origins)) {
            if (regular.start == from || series.changeOf(regular.start) != from)
                continue;
            const seconds distance = clockReading(regular.start, first->zone) - clockReading(from, first->zone);
            CalendarEvent& follower = found.emplace_back(changed);
            follower.start = laterByTheClock(changed.start, distance, zone);
            follower.end = laterByTheClock(changed.end, distance, zone);
        }
        return found;
    }

    /// The occurrences in and near `span`, by the component's own rules and exception dates.
    std::vector<CalendarEvent> expand(ECalComponent* component, TimeSpan span) const {
        const auto first = startOf(component);
        if (!first)
            return {};
        ICalComponent* event = e_cal_component_get_icalcomponent(component);
        std::vector<CalendarEvent> occurrences;
        forEachInstance(event, widened(span), [&](ICalTime* start, ICalTime* end) {
            const auto when = [&](ICalTime* time) {
                return pointInTime(time, first->zone ? i_cal_time_get_timezone(time) : nullptr);
            };
            occurrences.push_back({.id = i_cal_component_get_uid(event),
                                   .title = i_cal_component_get_summary(event),
                                   .location = i_cal_component_get_location(event),
                                   .start = when(start),
                                   .end = when(end),
                                   .allDay = i_cal_time_is_date(first->time.get()) != 0});
        });
        return occurrences;
    }

    void forEachInstance(ICalComponent* event, TimeSpan span, std::function<void(ICalTime*, ICalTime*)> visit) const {
        const auto forward = [](ICalComponent*, ICalTime* start, ICalTime* end, gpointer visitor, GCancellable*,
                                GError**) -> gboolean {
            (*static_cast<decltype(visit)*>(visitor))(start, end);
            return true;
        };
        e_cal_recur_generate_instances_sync(event, calendarTime(span.from).get(), calendarTime(span.to).get(), forward,
                                            &visit, e_cal_client_tzlookup_cb, calendar_,
                                            i_cal_timezone_get_utc_timezone(), cancel_, nullptr);
    }

    std::optional<Stamp> startOf(ECalComponent* component) const {
        return component ? stamp(component, I_CAL_DTSTART_PROPERTY, i_cal_property_get_dtstart) : std::nullopt;
    }

    std::optional<Stamp> stamp(ECalComponent* component, ICalPropertyKind kind,
                               ICalTime* (*value)(ICalProperty*)) const {
        const Ref<ICalProperty> property(
            i_cal_component_get_first_property(e_cal_component_get_icalcomponent(component), kind));
        Ref<ICalTime> time(property ? value(property.get()) : nullptr);
        if (!time || i_cal_time_is_null_time(time.get()))
            return std::nullopt;
        ICalTimezone* zone = i_cal_time_is_utc(time.get()) ? i_cal_timezone_get_utc_timezone() : nullptr;
        if (const Ref<ICalParameter> name{i_cal_property_get_first_parameter(property.get(), I_CAL_TZID_PARAMETER)})
            zone = e_cal_client_tzlookup_cb(i_cal_parameter_get_tzid(name.get()), calendar_, cancel_, nullptr);
        return Stamp{std::move(time), zone};
    }

    ECalClient* calendar_;
    GCancellable* cancel_;
    TimeSpan window_;
};

} // namespace

std::vector<CalendarEvent> readOccurrences(ECalClient* calendar, TimeSpan window, GCancellable* cancel) {
    return OccurrenceReader(calendar, window, cancel).read();
}

} // namespace velmora
