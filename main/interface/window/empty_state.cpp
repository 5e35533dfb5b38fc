/*
 * Fills the review area while no shoot is selected, with text and controls that switch between
 * waiting for a source and scanning one. The closures read the model and the calendar reader anew,
 * so the same elements serve both states.
 */
#include "interface/window/regions.h"
#include "widgets/kit.h"

namespace velmora {

Stack& emptyState(ImportModel& model, const CalendarReader& calendar) {
    const auto scanning = [&model] { return *model.scanning; };
    // Copies the `scanning` closure, which itself holds only a reference to the model, so it stays
    // valid after this function returns.
    const auto title = [=] { return scanning() ? "Reading your card" : "Ready when you get back."; };
    const auto explanation = [=] {
        return scanning()
                   ? "Finding clips, recording times and camera details. No source files are changed."
                   : "Plug in a camera card, or choose a media folder. Review the shoot, confirm the property, then import verified copies.";
    };
    // Access alone is not enough: with access granted but no calendar selected, the setup advice
    // still shows.
    const auto calendarAdvice = [&calendar] {
        return *calendar.allowed && !calendar.selected->empty()
                   ? "Your selected work calendars are ready. Shoot times can be early or late; every match stays editable."
                   : "Choose your work calendar in Settings for suggested properties. Manual project names work without a calendar connection.";
    };

    Button& choose = button("Choose card or folder…", [&model] { model.chooseSource(); }).prominent().large();

    // The box below adds 40 on each side within a limit of 470 + 2 * 40 = 550, so the text gets at
    // most 470.
    Stack& content = column({.spacing = 18},
        {
            symbolView(Symbol("sdcard"), 44).color(UIStyle::accent),
            text(title, 28).semibold(),
            text(explanation).secondary(),
            spinner().shownIf(scanning),
            choose.shownIf(std::not_fn(scanning)),
            box(divider(), {0, 8}),
            text("Google Calendar", Style::headline),
            text(calendarAdvice).secondary(),
            button("Set up calendar", [&model] { model.showSettings = true; }).enabledIf(isIdle(model)),
        });
    // A long error in the footer can leave less room than this needs.
    return box(scrollView(centered(box(content.expanding(), 40).maxWidth(470 + 2 * 40))));
}

} // namespace velmora
