/*
 * Condenses a shoot's clips into counts, bytes and preview places, and turns a job's progress
 * fraction into a file number and a byte count. CopyOrders builds one CopyOrder per job id and
 * keeps it. CopyOrder holds running byte totals, between which positionAt interpolates.
 */
#include "model/summaries.h"

#include "ingest/sidecars.h"

#include <algorithm>
#include <tuple>

namespace velmora {
namespace {

void extend(std::optional<ShootSummary::Ends>& ends, size_t place) {
    ends = {.first = ends ? ends->first : place, .last = place};
}

} // namespace

ShootSummary summarize(const ShootGroup& shoot) {
    ShootSummary summary{.first = shoot.first(), .last = shoot.last()};
    std::optional<ShootSummary::Ends> videos;
    for (size_t place = 0; place < shoot.clips.size(); ++place) {
        const MediaClip& clip = shoot.clips[place];
        summary.usesFileDates = summary.usesFileDates || clip.dateSource.startsWith(u"File date");
        if (!clip.included)
            continue;
        ++summary.included;
        summary.includedBytes += clip.bytes;
        const MediaKind kind = clip.kind();
        ++summary.includedByKind[static_cast<size_t>(kind)];
        extend(summary.previews, place);
        if (kind == MediaKind::video || kind == MediaKind::cameraProxy)
            extend(videos, place);
    }
    // With a photo, two videos and a photo included at places 0 to 3, the previews become 1 and 2
    // instead of 0 and 3.
    if (videos)
        summary.previews = videos;
    return summary;
}

CopyOrder::CopyOrder(const std::vector<ApprovedSource>& files) {
    std::vector<std::tuple<bool, std::string, std::int64_t>> order;
    order.reserve(files.size());
    for (const ApprovedSource& file : files)
        order.emplace_back(isSidecar(file.url), standardized(file.url).native(), file.bytes);
    // False sorts before true, so sidecars follow all other files; within each half the path
    // decides.
    std::ranges::sort(order);
    for (const auto& [sidecar, path, size] : order)
        bytesBefore_.push_back(bytes() + size);
}

// For files of 100 and 300 bytes the totals are 0, 100 and 400. A fraction of 0.75 gives position
// 1.5: one file finished and half of the second, so 250 bytes done at index 2. Without files
// everything is 0.
CopyPosition CopyOrder::positionAt(double fraction) const {
    const int total = static_cast<int>(bytesBefore_.size()) - 1;
    const double position = total * (fraction > 0 ? std::min(fraction, 1.0) : 0); // not-a-number counts as 0
    const int finished = static_cast<int>(position);
    std::int64_t done = bytesBefore_[finished];
    if (finished < total)
        done +=
            static_cast<std::int64_t>((position - finished) * static_cast<double>(bytesBefore_[finished + 1] - done));
    return {.index = std::min(finished + 1, total), .total = total, .done = done, .bytes = bytes()};
}

const CopyOrder& CopyOrders::of(const ImportJob& job, const std::vector<ImportJob>& queue) {
    if (const auto known = byJob_.find(job.id); known != byJob_.end())
        return known->second;
    // Map entries stay in place, so references handed out earlier remain valid, except those to
    // jobs dropped here.
    std::erase_if(byJob_, [&](const auto& entry) {
        return std::ranges::find(queue, entry.first, &ImportJob::id) == queue.end();
    });
    return byJob_.emplace(job.id, CopyOrder(job.files)).first->second;
}

} // namespace velmora
