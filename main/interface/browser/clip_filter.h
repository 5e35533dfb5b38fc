#pragma once

#include "ingest/shoot.h"

#include <QStringList>

#include <vector>

namespace velmora {

/// Which of a shoot's clips the browser shows.
struct ClipFilter {
    /// The choices for `name`, in the order they are offered.
    static const QStringList& names();

    /// Looked for, as typed, in the clip's path on the card.
    QString search;
    QString name = names().first();

    /// The positions of the clips that pass both, in order.
    std::vector<size_t> apply(const std::vector<MediaClip>& clips) const;

    bool operator==(const ClipFilter&) const = default;
};

} // namespace velmora
