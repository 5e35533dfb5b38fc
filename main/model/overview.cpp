/*
 * Answers questions about the shoots and jobs without changing them: a shoot's summary, the shoots
 * still to import, the one to open first, and how far a job's copying has come. The per-shoot
 * answers come from caches keyed by revision, and each cached list runs parallel to `groups`, so
 * an entry is found by the shoot's index.
 */
#include "ingest/prefs.h"
#include "model/import_model.h"

#include <algorithm>

namespace velmora {
namespace {

template <class Derive>
auto forEachShoot(const std::vector<ShootGroup>& groups, Derive derive) {
    std::vector<std::invoke_result_t<Derive, const ShootGroup&>> derived;
    std::ranges::transform(groups, std::back_inserter(derived), derive);
    return derived;
}

/// Until a check says otherwise, every shoot does.
bool lacksCopies(const ShootGroup& group, const std::optional<CardCheck>& check) {
    return !check || std::ranges::any_of(group.clips,
                                         [&](const MediaClip& clip) { return check->missingIDs.contains(clip.id()); });
}

} // namespace

ShootSummary ImportModel::summary(const ShootGroup& group) const {
    const ShootGroup* const first = groups->data();
    // A group outside the list, such as a copy, has no index in the cache and is summarized
    // directly. `std::less` orders pointers even into different arrays, where a plain `<` is
    // unspecified.
    if (std::less()(&group, first) || !std::less()(&group, first + groups->size()))
        return summarize(group);
    return summaries_.get(clipsRevision(), [this] { return forEachShoot(*groups, summarize); })[&group - first];
}

std::vector<const ShootGroup*> ImportModel::openGroups() const {
    // The key holds both revisions because the answer depends on the clips as well as on the card
    // check.
    const std::vector<bool>& uncopied = uncopied_.get({clipsRevision(), cardCheck.revision()}, [this] {
        return forEachShoot(*groups, [this](const ShootGroup& group) { return lacksCopies(group, *cardCheck); });
    });
    std::vector<const ShootGroup*> open;
    for (size_t index = 0; index < groups->size(); ++index)
        if (uncopied[index] && !isLocked((*groups)[index]))
            open.push_back(&(*groups)[index]);
    std::ranges::stable_sort(open, {}, [this](const ShootGroup* group) { return summary(*group).first; });
    return open;
}

const ShootGroup* ImportModel::defaultShoot() const {
    const std::vector<const ShootGroup*> open = openGroups();
    if (open.empty())
        return nullptr;
    if (Prefs::openOnOldest())
        return open.front();
    // With open shoots that begin on the 3rd, 5th and 5th, the 5th picks the earlier of its two;
    // on the 6th none matches and the latest is taken.
    const auto todays = std::ranges::find(open, localDay(currentTime()),
                                          [this](const ShootGroup* group) { return localDay(summary(*group).first); });
    return todays == open.end() ? open.back() : *todays;
}

std::int64_t ImportModel::byteCount(const ImportJob& job) const {
    return copyOrders_.of(job, *jobs).bytes();
}

CopyPosition ImportModel::copyPosition(const ImportJob& job) const {
    // Job progress also covers the work after copying, so it is scaled: 0.4 of a job whose copy
    // share is 0.8 is half of the copy.
    return copyOrders_.of(job, *jobs).positionAt(job.progress / job.copyShare());
}

} // namespace velmora
