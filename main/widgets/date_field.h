#pragma once

#include "widgets/button.h"

#include <QDate>

namespace velmora {

/// Shows a day, and opens a month to pick another from.
Button& dateField(const Binding<QDate>& day);

} // namespace velmora
