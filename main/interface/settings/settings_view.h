#pragma once

#include "widgets/view.h"

namespace velmora {

class CalendarReader;
class ImportModel;

/// The sheet that holds every setting. There is nothing to save on closing it, and opening it starts no work.
class SettingsView : public View {
public:
    SettingsView(ImportModel& model, CalendarReader& calendar);
};

} // namespace velmora
