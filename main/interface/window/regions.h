#pragma once

#include "model/import_model.h"
#include "widgets/stack.h"

// The fixed parts of the main window. Each reads the model, which must outlive it, whenever the window is refreshed.

namespace velmora {

inline Condition isIdle(const ImportModel& model) {
    return [&model] { return !model.busy(); };
}

Stack& windowHeader(ImportModel& model);
/// The source, its shoots and the state of the card watcher.
Stack& sidebar(ImportModel& model);
/// Stands in for the review form while no shoot is selected.
Stack& emptyState(ImportModel& model, const CalendarReader& calendar);
/// The error, the progress, the status, and what can be done with the selected shoot.
Stack& footer(ImportModel& model);

} // namespace velmora
