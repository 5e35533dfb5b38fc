/*
 * Links shoots to calendar bookings, by hand or through an AI suggestion. Both ways rank the
 * bookings against the shoot's first and last times, converted by `onCalendar`. `askAI` asks in
 * the background and `showSuggestion` stores what comes back as a proposal; the shoot itself
 * changes in `applyBooking`.
 */
#include "bookings/suggestion.h"
#include "ingest/locations.h"
#include "ingest/prefs.h"
#include "model/import_model.h"

#include <algorithm>

namespace velmora {
namespace {

QString nameFromTitle(const QString& title) {
    // UTF-32 holds each code point in one unit, so the test sees whole ones. Each forbidden one
    // becomes a space: if "/" is forbidden, "/A/B/" gives "A B".
    std::u32string name = title.toStdU32String();
    std::ranges::replace_if(name, forbiddenInName, U' ');
    return QString::fromStdU32String(name).trimmed();
}

QString projectFor(const Booking& booking, const QStringList& existingProjects) {
    const auto remembered = Prefs::store().textMap(Prefs::Key::bookingProjects);
    const auto entry = remembered.find(booking.id);
    // A remembered project counts while it still exists; after that the title names the project
    // again.
    return entry != remembered.end() && existingProjects.contains(entry->second) ? entry->second
                                                                                 : nameFromTitle(booking.title);
}

} // namespace

std::vector<Booking> ImportModel::nearestBookings(const ShootGroup& group, const std::vector<Booking>& bookings) const {
    const ShootSummary span = summary(group);
    return rankedBookings(bookings, onCalendar(span.first), onCalendar(span.last));
}

void ImportModel::applyBooking(const Booking& booking) {
    if (!editableIndex())
        return;
    editShoot(**selectedID, [&](ShootGroup& group) {
        group.bookingID = booking.id;
        group.name = projectFor(booking, *existingProjects);
        // Uses the name just set, so a title that equals an existing project's name is also marked
        // as existing.
        group.existing = existingProjects->contains(group.name);
    });
    showBookingPicker = false;
    aiMessage = "Booking selected. Check the project name and destination before importing.";
}

void ImportModel::askAI() {
    const ShootGroup* group = current();
    if (*aiBusy || !group || calendar.bookings->empty())
        return;
    const Uuid asked = group->id;
    const Time start = onCalendar(group->first());
    const Time end = onCalendar(group->last());
    aiBusy = true;
    aiMessage = "Codex is reviewing booking titles and times…";

    // The ranking is done here, before the worker starts, and the worker gets its own copies.
    inBackground(
        [ranked = rankedBookings(*calendar.bookings, start, end), start, end] { return askCodex(ranked, start, end); },
        [this, asked](const Outcome<CodexMatch>& outcome) {
            // Cleared first, or an answer for a shoot that is no longer selected would block later
            // requests.
            aiBusy = false;
            if (current() && current()->id == asked)
                showSuggestion(outcome);
        });
}

void ImportModel::showSuggestion(const Outcome<CodexMatch>& outcome) {
    if (!outcome.result) {
        aiMessage = "Codex unavailable: " + outcome.failure + " Choose a booking manually.";
        return;
    }
    const CodexMatch& match = *outcome.result;
    // An empty id means no match; the explanation is still shown.
    suggestedBookingID = match.event_id.isEmpty() ? std::nullopt : std::optional(match.event_id);
    aiMessage = (match.uncertain ? "Check this suggestion: " : "Suggested: ") + match.explanation;
}

void ImportModel::clearSuggestion() {
    suggestedBookingID = std::nullopt;
    aiMessage = QString();
}

void ImportModel::loadShootDay() {
    if (const ShootGroup* group = current()) {
        calendar.day = onCalendar(group->first());
        calendar.loadDay();
    }
}

} // namespace velmora
