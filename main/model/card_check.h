#pragma once

#include "ingest/cancellation.h"
#include "model/import_job.h"

#include <QSet>
#include <QString>

#include <optional>
#include <vector>

namespace velmora {

/// How much of a card has no verified copy. "Safe to format" rests on `missing` being 0.
struct CardCheck {
    /// The clips of the review, and whatever else on the card is or may hold media.
    int total = 0;
    /// Always the size of `missingIDs`.
    int missing = 0;
    /// Paths, in the form of `MediaClip::id`.
    QSet<QString> missingIDs;

    bool operator==(const CardCheck&) const = default;
};

/// A card file as it was approved, and the verified copy that a finished job made of it.
struct ApprovedCopy {
    ApprovedSource source;
    Path destination;
};

/// Those of the jobs that are done.
std::vector<ApprovedCopy> approvedCopies(const std::vector<ImportJob>& jobs);

/// What a check speaks for.
struct CheckScope {
    Path source;
    /// The mount point of the detachable volume that holds `source`, if one does. Formatting erases all of it,
    /// whichever of its folders was reviewed.
    std::optional<Path> medium;
};

/// Whether a camera has made its folders at the top of the volume.
bool hasCardFolder(const Path& volume);

/// Judges the card as it is now. A clip counts as copied when a copy outside `scope` is still in place, and is
///  - the one a finished job made of this very file, which has not changed since; or
///  - in the history `ledger` under the file's name and size, and has the file's modification time.
/// Media in the source that are not among `clips`, and folders that cannot be read, are always missing. Where the
/// source is only a folder of a camera's card, the media on the rest of that card are judged like clips.
///
/// Any thread. Reads sizes and times only, and throws only when cancelled.
CardCheck checkCard(const CheckScope& scope, const std::vector<Path>& clips, const std::vector<ApprovedCopy>& approved,
                    const Path& ledger, const Cancellation& cancel = {});

} // namespace velmora
