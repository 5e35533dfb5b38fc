#pragma once

#include "bookings/booking.h"
#include "platform/path.h"

#include <QString>

#include <vector>

namespace velmora {

/// The answer of the Codex CLI. It is outside text: show it plainly and let the user confirm it.
struct CodexMatch {
    /// The `id` of a booking that was sent, or empty for no suggestion.
    QString event_id;
    QString explanation;
    bool uncertain = false;

    bool operator==(const CodexMatch&) const = default;
};

/// Where the Codex CLI may be installed, in the order tried. PATH is never searched.
std::vector<Path> codexLocations();

/// Asks the Codex CLI which of `bookings`, best first, was recorded from `start` to `end`. It is told the first 30
/// bookings, the span and the time zone, and nothing of the footage. Blocks for up to a minute, so it is not for the
/// main thread. Throws if there is no usable answer.
CodexMatch askCodex(const std::vector<Booking>& bookings, Time start, Time end,
                    const std::vector<Path>& locations = codexLocations());

} // namespace velmora
