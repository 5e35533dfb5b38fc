/*
 * Builds the settings sheet: a title row with a Done button above a scroll area that stacks the
 * folder, calendar, card and history sections. Each of the last three comes from a free function
 * whose closures keep references to the model or the calendar reader, so both must outlive the
 * sheet. Labels and conditions read current values through those closures, and clicks write back
 * to the model, the reader or the preference store. The view watches both objects, so a change in
 * either can reach the closures.
 */
#include "interface/settings/settings_view.h"

#include "ingest/prefs.h"
#include "interface/settings/folder_settings.h"
#include "model/import_model.h"
#include "platform/desktop.h"
#include "widgets/kit.h"

namespace velmora {
namespace {

/// The scroll area reaches into the trailing margin, where its bar has room.
constexpr int margin = 24;

constexpr auto calendarAdvice =
    "Use the Google account synced to macOS. In Internet Accounts, add Google and enable Calendars. Then allow access here and select only your work calendars.";
constexpr auto accessNote =
    "macOS asks for full calendar access to read events. Velmora never creates, changes or deletes events.";
constexpr auto sessionNote =
    "These copy/eject options apply to this app session. Excluded clips remain on the card. Nothing is ever erased or formatted.";
constexpr auto historyNote =
    "Content hashes identify previously imported files. A previous copy must still be readable and match before it is skipped. Each import also checks this project's existing files.";

// The closures copy the id instead of keeping `choice`, because that reference points into a list
// which calendarBoxes replaces when the calendars change.
Element calendarBox(CalendarReader& calendar, const WorkCalendar& choice) {
    // The setter ignores the new value and passes only the id to `toggle`; what the box shows is
    // read back from `selected`.
    const Binding<bool> chosen{[&calendar, id = choice.id] { return calendar.selected->contains(id); },
        [&calendar, id = choice.id](bool) { calendar.toggle(id); }};
    return checkbox(choice.title, chosen).detail(choice.account);
}

// Keeps one checkbox for each calendar the reader offers. `shown` remembers the list that the
// boxes were built from; it starts empty, so the first list with entries fills the column.
Element calendarBoxes(CalendarReader& calendar) {
    Stack& boxes = column({.spacing = 12}, {}).shownIf([&calendar] { return !calendar.choices->empty(); });
    return boxes.onRefresh([&calendar, &boxes, shown = std::vector<WorkCalendar>()]() mutable {
        // Without this check each refresh would destroy and rebuild the boxes, even one that is
        // being clicked or has the keyboard focus.
        if (shown == *calendar.choices)
            return;
        shown = *calendar.choices;
        // The old boxes must go first: a change from calendars A, B to A, C would otherwise leave
        // four boxes.
        boxes.clear();
        for (const WorkCalendar& choice : shown)
            boxes.add(calendarBox(calendar, choice));
    });
}

Element calendarSection(CalendarReader& calendar) {
    // One button serves both the first request for access and later refreshes; only its title
    // depends on `allowed`.
    const auto connectTitle = [&calendar] { return *calendar.allowed ? "Refresh calendars" : "Allow calendar access"; };
    Button& connect = button(connectTitle, [&calendar] { calendar.connect(); });
    connect.enabledIf([&calendar] { return !*calendar.busy; });
    return column({.spacing = 12},
        {
            text("Google Calendar", Style::headline),
            text(calendarAdvice).secondary(),
            row({connect, button("Internet Accounts…", openOnlineAccountsSettings)}),
            caption(accessNote),
            spinner().shownIf([&calendar] { return *calendar.busy; }),
            caption(calendar.message),
            calendarBoxes(calendar),
        });
}

Element cardsSection(ImportModel& model) {
    // The model's flag drives the checkbox and the store keeps the choice, so both are written
    // together. The backup and eject boxes below write to the model alone.
    const auto setWatching = [&model](bool on) {
        model.monitor = on;
        Prefs::store().set(Prefs::Key::watchCards, on);
    };
    const auto backup = [&model] {
        return model.backupPath->isEmpty() ? "No backup folder selected" : *model.backupPath;
    };
    // The visible title does not say what is chosen, so screen readers get a fuller label.
    Button& choose = button("Choose…", [&model] { model.chooseBackup(); }).accessibleLabel("Choose backup folder");
    return column({.spacing = 12},
        {
            text("Cards and copies", Style::headline),
            checkbox("Watch for camera cards", {[&model] { return *model.monitor; }, setWatching}),
            checkbox("Make a second verified copy", bindingTo(model.backupEnabled)),
            row({caption(backup).lines(2, Qt::ElideMiddle), spacer(), choose}),
            caption("Choose a separate physical drive for a backup that protects against drive failure."),
            checkbox("Eject after every shoot on this card is imported", bindingTo(model.ejectWhenDone)),
            caption(sessionNote),
        });
}

// `ledger` is the path of a file, so its parent is the folder to open. It is read on the click,
// not when the button is built.
Element historySection(const ImportModel& model) {
    return column({
        text("Import history", Style::headline),
        text(historyNote).secondary(),
        button("Show history folder", [&model] { openInDefaultApplication(model.ledger.parent_path()); }),
    });
}

} // namespace

SettingsView::SettingsView(ImportModel& model, CalendarReader& calendar) {
    watch(model);
    watch(calendar);
    setFixedWidth(600);

    // Closing only clears the flag that the main window's sheet list tests. Nothing is stored
    // here, as the controls have already written their values.
    Button& done = button("Done", [&model] { model.showSettings = false; }).shortcut(Qt::Key_Escape);
    // The side margins belong to the content and not to the scroll area, which keeps the full 600
    // and leaves 600 - 2 * 24 = 552 for the sections.
    Stack& sections = column({.spacing = 20, .padding = {margin, 0}},
        {
            new FolderSettings(model),
            divider(),
            calendarSection(calendar),
            divider(),
            cardsSection(model),
            divider(),
            historySection(model),
        });
    setContent(column({.spacing = 16, .padding = {0, margin}},
        {
            row({.padding = {margin, 0}}, {text("Settings", Style::title2).semibold(), spacer(), done}),
            scrollView(sections).fadingEdges().fixedHeight(480),
        }));
}

} // namespace velmora
