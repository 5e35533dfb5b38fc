#pragma once

#include "ingest/shoot.h"
#include "model/import_job.h"

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <vector>

// What views say of a shoot or a job, worked out once so that no refresh has to walk thousands of clips.

namespace velmora {

/// An imported or queued shoot can no longer be edited, split, combined or approved.
inline bool isLocked(const ShootGroup& shoot) {
    return shoot.imported || shoot.queuedJobID.has_value();
}

/// Whether the name holds more than blanks.
inline bool isNamed(const ShootGroup& shoot) {
    return !shoot.name.trimmed().isEmpty();
}

/// Takes away the booking and the project that came with it, so that a name can be typed.
inline void clearBooking(ShootGroup& shoot) {
    shoot.name.clear();
    shoot.existing = false;
    shoot.bookingID.reset();
}

struct ShootSummary {
    /// Places in `ShootGroup::clips`.
    struct Ends {
        size_t first = 0;
        size_t last = 0;
    };

    /// As `ShootGroup::first` and `last`: over all clips, included or not.
    Time first;
    Time last;
    int included = 0;
    std::int64_t includedBytes = 0;
    std::array<int, allMediaKinds.size()> includedByKind{};
    /// The first and last included video or camera proxy; without one, the first and last included clip.
    std::optional<Ends> previews;
    /// Whether some clip, included or not, has only its file's date to go by.
    bool usesFileDates = false;

    int includedOf(MediaKind kind) const { return includedByKind[static_cast<size_t>(kind)]; }
};

ShootSummary summarize(const ShootGroup& shoot);

/// How far a job's copying has come.
struct CopyPosition {
    /// The file being copied, counted from 1; `total` once all are done.
    int index = 0;
    int total = 0;
    /// Estimated from the job's progress.
    std::int64_t done = 0;
    std::int64_t bytes = 0;

    bool operator==(const CopyPosition&) const = default;
};

/// The sizes of a job's files in the order that the import engine takes them.
class CopyOrder {
public:
    explicit CopyOrder(const std::vector<ApprovedSource>& files);

    std::int64_t bytes() const { return bytesBefore_.back(); }

    /// The engine gives each file an equal share of `fraction`, whatever its size.
    CopyPosition positionAt(double fraction) const;

private:
    /// One more entry than there are files.
    std::vector<std::int64_t> bytesBefore_{0};
};

/// The order of each job, worked out at the first question about it.
class CopyOrders {
public:
    /// Takes the chance to forget the jobs that have left `queue`.
    const CopyOrder& of(const ImportJob& job, const std::vector<ImportJob>& queue);

private:
    std::map<Uuid, CopyOrder> byJob_;
};

} // namespace velmora
