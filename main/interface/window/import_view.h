#pragma once

#include "model/import_model.h"
#include "widgets/view.h"

namespace velmora {

/// All that the main window holds: header, sidebar, the review of the selected shoot, footer, and the sheets that the
/// model's flags ask for. While it is shown it also names an unnamed shoot after the nearest booking.
class ImportView : public View {
public:
    /// Both must outlive the view.
    ImportView(ImportModel& model, CalendarReader& calendar);

protected:
    bool event(QEvent* event) override;

private:
    ImportModel& model_;
    CalendarReader& calendar_;
    Subscription bookings_;
};

} // namespace velmora
