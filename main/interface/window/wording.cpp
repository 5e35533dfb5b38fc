/*
 * Decides the wording and the offered actions for the sidebar and footer from plain values,
 * without touching the model.
 */
#include "interface/window/wording.h"

#include <algorithm>

namespace velmora {

bool offersEnqueueAll(const std::vector<ShootGroup>& shoots) {
    return std::ranges::any_of(shoots, [](const ShootGroup& shoot) { return !isLocked(shoot) && isNamed(shoot); });
}

// The position counts from zero, so an unnamed shoot at position 0 is "Shoot 1".
QString shootRowTitle(const ShootGroup& shoot, size_t position) {
    return shoot.name.isEmpty() ? "Shoot " + QString::number(position + 1) : shoot.name;
}

// With 8 of 12 clips included, a queued shoot reads "Queued · 8 clips"; before queueing and after
// import it reads "8 of 12 clips".
QString shootRowCount(const ShootGroup& shoot, const ShootSummary& summary) {
    const QString included = QString::number(summary.included);
    if (shoot.queuedJobID && !shoot.imported)
        return "Queued · " + included + " clips";
    return included + " of " + QString::number(shoot.clips.size()) + " clips";
}

// The order sets the priority: busy hides the rest, and imported wins over a job id that is still
// set.
FooterActions footerActions(bool busy, const ShootGroup* selected) {
    if (busy)
        return FooterActions::stop;
    if (!selected)
        return FooterActions::none;
    if (selected->imported)
        return FooterActions::imported;
    return selected->queuedJobID ? FooterActions::queued : FooterActions::approve;
}

bool canApprove(const ShootGroup& shoot, const ShootSummary& summary, bool sourceAvailable) {
    return summary.included > 0 && isNamed(shoot) && sourceAvailable;
}

} // namespace velmora
