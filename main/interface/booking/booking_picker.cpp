/*
 * Builds a sheet that lists the bookings of one day for the selected shoot and hands the clicked
 * one to the import model. Each refresh first lets the calendar follow its chosen day and then
 * rebuilds `candidates_`, from which the rows read by position. The controls don't touch the list
 * themselves: they write the day, the search text or the model's flags, and the next refresh works
 * out what follows from that.
 */
#include "interface/booking/booking_picker.h"

#include "model/import_model.h"
#include "platform/labels.h"
#include "platform/text_search.h"
#include "widgets/kit.h"

namespace velmora {
namespace {

/// The list reaches into the trailing margin, where its scroll bar has room.
constexpr int margin = 24;

QString whenLine(const Booking& booking) {
    const QString when = booking.allDay ? "All day" : timeLabel(booking.start) + " – " + timeLabel(booking.end);
    return when + " · " + booking.calendar;
}

// A message from the model takes the place of the standing notice, so the notice on what is sent
// shows only while `aiMessage` is empty.
QString suggestionLine(const ImportModel& model) {
    if (!model.aiMessage->isEmpty())
        return *model.aiMessage;
    return "Codex receives only the candidate booking titles, locations and times. No footage is uploaded. This uses your Codex CLI sign-in and usage allowance.";
}

} // namespace

// `loadedDay_` starts as the calendar's present day, so opening the sheet loads nothing by itself;
// only a later change of day does.
BookingPicker::BookingPicker(ImportModel& model, CalendarReader& calendar)
    : model_(model), calendar_(calendar), loadedDay_(*calendar.day) {
    watch(model);
    watch(calendar);
    setFixedWidth(620);
    onRefresh([this] {
        // This comes before the candidates are computed, so that a new day has been requested from
        // the calendar by the time its bookings are ranked.
        followDay();
        candidates_ = candidates();
    });
    setContent(column({.spacing = 16, .padding = {0, margin}}, {header(), bookingList(), footer()}));
}

Element BookingPicker::header() {
    Button& done = button("Done", [this] { model_.showBookingPicker = false; }).shortcut(Qt::Key_Escape);
    return column({.spacing = 16, .padding = {margin, 0}},
        {
            row({text("Choose the shoot", Style::title2).semibold(), spacer(), done}),
            text("Bookings can run early or late. All selected-calendar bookings on this day are available.")
                .secondary(),
            dayRow(),
            textField("Find a property or booking", bindingTo(search_)).symbol("magnifyingglass"),
            caption(calendar_.message),
            spinner().shownIf([this] { return *calendar_.busy; }),
        });
}

Element BookingPicker::dayRow() {
    // The calendar keeps a point in time while the field edits a date. Reading gives the local
    // day, and writing stores the moment that day starts. The write loads nothing; `followDay`
    // notices the change on the next refresh.
    const Binding<QDate> day{
        [this] { return localDay(*calendar_.day); }, [this](QDate date) { calendar_.day = toTime(date.startOfDay()); }};
    const auto reload = [this] {
        calendar_.loadCalendars();
        calendar_.loadDay();
    };
    return row({
        labeled("Booking date", dateField(day)),
        spacer(),
        button("Refresh", reload).enabledIf([this] { return !*calendar_.busy; }),
    });
}

Element BookingPicker::bookingList() {
    // The count and the rows both come from `candidates_`, which is replaced only in the refresh
    // handler, so they agree between two refreshes.
    const auto count = [this] { return candidates_.size(); };
    Text& nothing = text("No matching bookings. Choose another day or enter a project name manually.").secondary();
    Stack& content = column({.spacing = 0, .padding = {margin, 0}, .align = Align::center},
        {
            lazyList(count, [this](size_t position) { return bookingRow(position); }).id("booking-list"),
            box(nothing, {0, 32}).shownIf([this] { return candidates_.empty() && !*calendar_.busy; }),
        });
    return scrollView(content).fadingEdges().heightBetween(180, 330);
}

Element BookingPicker::bookingRow(size_t position) {
    // The booking is looked up anew on every call, because each refresh replaces the vector and a
    // reference kept across one would dangle. `at` throws if the list has become shorter than this
    // row's position.
    const auto booking = [this, position]() -> const Booking& { return candidates_.at(position); };
    const auto title = [booking] { return booking().title; };
    const auto suggested = [this, booking] { return *model_.suggestedBookingID == booking().id; };
    Stack& lines = column({.spacing = 5},
        {
            text(title, Style::headline),
            caption([booking] { return whenLine(booking()); }),
            caption([booking] { return booking().location; }).hiddenIfEmpty(),
            caption("Codex suggestion — confirm visually").color(UIStyle::accent).shownIf(suggested),
        });
    SymbolView& chevron = symbolView(Symbol("chevron.right"), 14).color(UIStyle::secondary);
    Stack& face = row({.padding = 14, .align = Align::start}, {lines, spacer(), chevron}).tile();
    return tileButton(face, [this, booking] { model_.applyBooking(booking()); }).accessibleLabel(title);
}

Element BookingPicker::footer() {
    const auto askTitle = [this] { return *model_.aiBusy ? "Reviewing…" : "Ask Codex to suggest"; };
    // This looks at all bookings of the day and not at `candidates_`, so a search without matches
    // leaves the button enabled.
    const auto canAsk = [this] { return !*model_.aiBusy && !calendar_.bookings->empty(); };
    Stack& buttons = row({
        button(askTitle, [this] { model_.askAI(); }).enabledIf(canAsk),
        spacer(),
        button("Enter name manually", [this] { enterNameManually(); }),
    });
    // An explanation or a failure of any length may stand here, and the sheet must still fit into the window.
    ScrollView& message = scrollView(box(caption([this] { return suggestionLine(model_); }), {margin, 0}));
    return column({.spacing = 16},
        {
            box(divider(), {margin, 0}),
            box(buttons, {margin, 0}),
            message.fadingEdges().heightBetween(0, 105).hugging(),
        });
}

// The model supplies the order and the search only removes entries, so the nearest booking that
// matches stays first. A booking is kept if the text is found in its title or its location.
// Without a current shoot there is nothing to measure nearness against, and the list is empty even
// if the day has bookings.
std::vector<Booking> BookingPicker::candidates() const {
    const ShootGroup* shoot = model_.current();
    if (!shoot)
        return {};
    auto ranked = model_.nearestBookings(*shoot, *calendar_.bookings);
    const TextSearch query(search_);
    std::erase_if(ranked, [&](const Booking& booking) {
        return !query.foundIn(booking.title) && !query.foundIn(booking.location);
    });
    return ranked;
}

// `std::exchange` stores the new day and returns the old one, so each change loads once. Going
// from 3 May to 4 May, the first refresh compares 3 with 4 and loads, and the next compares 4 with
// 4 and doesn't. The day is stored before `loadDay` is called, so a refresh caused by the loading
// can't start it again.
void BookingPicker::followDay() {
    if (std::exchange(loadedDay_, *calendar_.day) != *calendar_.day)
        calendar_.loadDay();
}

// The shoot's editor is requested before this sheet is dismissed. Without a current shoot the
// sheet just closes.
void BookingPicker::enterNameManually() {
    if (const ShootGroup* selected = model_.current())
        model_.editShoot(selected->id, clearBooking);
    model_.showBookingPicker = false;
}

} // namespace velmora
