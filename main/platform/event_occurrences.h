#pragma once

#include "platform/event_store.h"

#include <libecal/libecal.h>

#include <vector>

// The iCalendar half of `EventStore`. Only its source includes this.

namespace velmora {

/// What `EventStore::events` gives, for one open calendar. Waits for the server, and throws if it fails.
std::vector<CalendarEvent> readOccurrences(ECalClient* calendar, TimeSpan window, GCancellable* cancel);

} // namespace velmora
