#include "interface/window/import_view.h"

#include "ingest/prefs.h"
#include "interface/booking/booking_picker.h"
#include "interface/browser/clip_browser_view.h"
#include "interface/new_project/new_project_view.h"
#include "interface/queue/import_queue_view.h"
#include "interface/review/group_detail.h"
#include "interface/settings/settings_view.h"
#include "interface/window/regions.h"
#include "widgets/kit.h"
#include "widgets/sheet_layer.h"

#include <QEvent>

namespace velmora {
namespace {

Element clipBrowser(ImportModel& model) {
    if (*model.selectedID)
        return new ClipBrowserView(model, **model.selectedID);
    // Nothing to browse, but there must be a way out.
    return box(button("Done", [&model] { model.showClipBrowser = false; }).shortcut(Qt::Key_Escape), UIStyle::section);
}

std::vector<Sheet> sheets(ImportModel& model, CalendarReader& calendar) {
    return {
        {[&] { return *model.showSettings; }, [&] { return new SettingsView(model, calendar); }},
        {[&] { return *model.showBookingPicker; }, [&] { return new BookingPicker(model, calendar); }},
        {[&] { return *model.showNewProject; }, [&] { return new NewProjectView(model); }},
        {[&] { return *model.showQueue; }, [&] { return new ImportQueueView(model); }},
        {[&] { return *model.showClipBrowser; }, [&] { return clipBrowser(model); }},
    };
}

/// Unlike the panel's form, this takes the nearest booking however far off it is, and whatever the settings say.
void bookAutomatically(ImportModel& model, const std::vector<Booking>& bookings) {
    const ShootGroup* shoot = model.current();
    if (*model.showBookingPicker || bookings.empty() || !shoot || !shoot->name.isEmpty() || isLocked(*shoot))
        return;
    model.applyBooking(model.nearestBookings(*shoot, bookings).front());
    model.aiMessage = "Suggested by recording time. Check the thumbnails and property before importing.";
}

} // namespace

ImportView::ImportView(ImportModel& model, CalendarReader& calendar) : model_(model), calendar_(calendar) {
    watch(model);
    watch(calendar);
    watch(Prefs::store());
    setMinimumSize(980, 680);
    background(UIStyle::surface);

    const auto reviewing = [&model] { return model.current() != nullptr; };
    Stack& page = column({.spacing = 0},
        {
            windowHeader(model),
            divider(),
            row({.spacing = 0},
                {
                    sidebar(model),
                    divider(),
                    (new GroupDetail(model))->shownIf(reviewing),
                    emptyState(model, calendar).shownIf(std::not_fn(reviewing)),
                }),
            divider(),
            footer(model),
        });
    setContent(overlay({page, new SheetLayer(sheets(model, calendar))}));
}

bool ImportView::event(QEvent* event) {
    switch (event->type()) {
    case QEvent::Show:
        // Not while hidden: that would name every shoot before the panel could apply its own, stricter rule.
        bookings_ = calendar_.bookings.subscribe([this](const auto& bookings) { bookAutomatically(model_, bookings); });
        break;
    case QEvent::Hide:
        bookings_ = {};
        break;
    case QEvent::WindowActivate:
        // Folders and copies may have come or gone while the user was elsewhere.
        refreshSoon();
        break;
    default:
        break;
    }
    return View::event(event);
}

} // namespace velmora
