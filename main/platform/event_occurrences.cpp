#include "platform/event_occurrences.h"

#include "platform/glib_support.h"

#include <algorithm>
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

bool liesIn(const CalendarEvent& event, TimeSpan window) {
    return event.start < window.to && (event.end > window.from || event.start >= window.from);
}

Ref<ICalTime> calendarTime(Time time) {
    const time_t whole = floor<seconds>(time).time_since_epoch().count();
    return Ref<ICalTime>(i_cal_time_new_from_timet_with_zone(whole, false, i_cal_timezone_get_utc_timezone()));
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

/// A date-and-time property of an event, with the zone that it names.
struct Stamp {
    Ref<ICalTime> time;
    ICalTimezone* zone = nullptr;
};

class OccurrenceReader {
public:
    OccurrenceReader(ECalClient* calendar, TimeSpan window, GCancellable* cancel)
        : calendar_(calendar),
          cancel_(cancel),
          window_(window),
          wider_{addSeconds(window.from, -Seconds(zoneMargin).count()),
                 addSeconds(window.to, Seconds(zoneMargin).count())} {}

    std::vector<CalendarEvent> read() const {
        std::vector<CalendarEvent> found;
        std::set<std::string> seriesRead;
        for (const Ref<ECalComponent>& component : componentsNearWindow()) {
            const char* id = e_cal_component_get_uid(component.get());
            const bool repeats =
                e_cal_component_has_recurrences(component.get()) || e_cal_component_is_instance(component.get());
            if (!repeats || !id)
                std::ranges::move(expand(component.get()), std::back_inserter(found));
            else if (seriesRead.insert(id).second)
                std::ranges::move(expandSeries(id), std::back_inserter(found));
        }
        std::erase_if(found, [this](const CalendarEvent& event) { return !liesIn(event, window_); });
        return found;
    }

private:
    std::vector<Ref<ECalComponent>> componentsNearWindow() const {
        const auto literal = [](Time time) {
            return "(make-time \"" + toDateTime(time).toUTC().toString("yyyyMMdd'T'HHmmss'Z'") + "\")";
        };
        const QString query = "(occur-in-time-range? " + literal(wider_.from) + " " + literal(wider_.to) + ")";
        GSList* list = nullptr;
        glib::Error error;
        e_cal_client_get_object_list_as_comps_sync(calendar_, qPrintable(query), &list, cancel_, error.out());
        error.check(reading);
        return glib::adopt<ECalComponent>(list, g_slist_free);
    }

    /// The whole series is fetched, because an occurrence that was moved far away is not near the window and must
    /// still take the place of the regular one.
    std::vector<CalendarEvent> expandSeries(const char* id) const {
        GSList* list = nullptr;
        glib::Error error;
        e_cal_client_get_objects_for_uid_sync(calendar_, id, &list, cancel_, error.out());
        error.check(reading);

        std::vector<CalendarEvent> regular;
        std::vector<CalendarEvent> changed;
        std::set<Time> replaced;
        for (const Ref<ECalComponent>& component : glib::adopt<ECalComponent>(list, g_slist_free)) {
            const auto original = stamp(component.get(), I_CAL_RECURRENCEID_PROPERTY, i_cal_property_get_recurrenceid);
            if (!original) {
                regular = expand(component.get());
                continue;
            }
            replaced.insert(pointInTime(original->time.get(), original->zone));
            e_cal_component_set_rrules(component.get(), nullptr);
            if (e_cal_component_get_status(component.get()) != I_CAL_STATUS_CANCELLED)
                std::ranges::move(expand(component.get()), std::back_inserter(changed));
        }
        std::erase_if(regular, [&](const CalendarEvent& event) { return replaced.contains(event.start); });
        std::ranges::move(changed, std::back_inserter(regular));
        return regular;
    }

    /// Follows the component's own rules and exception dates.
    std::vector<CalendarEvent> expand(ECalComponent* component) const {
        const auto first = stamp(component, I_CAL_DTSTART_PROPERTY, i_cal_property_get_dtstart);
        if (!first)
            return {};
        ICalComponent* event = e_cal_component_get_icalcomponent(component);
        std::vector<CalendarEvent> occurrences;
        forEachInstance(event, [&](ICalTime* start, ICalTime* end) {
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

    void forEachInstance(ICalComponent* event, std::function<void(ICalTime*, ICalTime*)> visit) const {
        const auto forward = [](ICalComponent*, ICalTime* start, ICalTime* end, gpointer visitor, GCancellable*,
                                GError**) -> gboolean {
            (*static_cast<decltype(visit)*>(visitor))(start, end);
            return true;
        };
        e_cal_recur_generate_instances_sync(event, calendarTime(wider_.from).get(), calendarTime(wider_.to).get(),
                                            forward, &visit, e_cal_client_tzlookup_cb, calendar_,
                                            i_cal_timezone_get_utc_timezone(), cancel_, nullptr);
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
    TimeSpan wider_;
};

} // namespace

std::vector<CalendarEvent> readOccurrences(ECalClient* calendar, TimeSpan window, GCancellable* cancel) {
    return OccurrenceReader(calendar, window, cancel).read();
}

} // namespace velmora
