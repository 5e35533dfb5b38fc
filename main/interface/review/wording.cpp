/*
 * Turns the model's values into the sentences of the review form and decides the few rules that go
 * with them. The functions keep no state and read everything from their arguments, so the form can
 * call them on each refresh.
 */
#include "interface/review/wording.h"

#include "platform/labels.h"
#include "platform/numbers.h"

#include <algorithm>
#include <cmath>

namespace velmora {

// `imported` is tested first, so a shoot that still carries a job id after its import reads as
// verified.
QString reviewTitle(const ShootGroup& shoot) {
    if (shoot.imported)
        return "Import verified";
    return shoot.queuedJobID ? "This shoot is queued" : "Is this the right shoot?";
}

QString summaryLine(const ShootSummary& summary) {
    return dateLabel(summary.first) + " – " + timeLabel(summary.last) + " · " + QString::number(summary.included) +
           " clips · " + byteLabel(summary.includedBytes);
}

QString photoRouteLine(bool toEditors, const ShootSummary& summary, const QString& folder) {
    if (!toEditors)
        return "Off. Photos go into the project's Photos folder.";
    // Holds when all that is included is photos: 12 photos of 12 clips, but not 12 of 15.
    if (summary.includedOf(MediaKind::photo) == summary.included)
        return "Photos only: they go straight to " + folder + " in AutoHDR. The projects drive is not needed.";
    return "Photos go to " + folder + " in AutoHDR. Everything else goes to the project.";
}

QString clipSectionTitle(const ShootGroup& shoot, const ShootSummary& summary) {
    return "Review clips · " + QString::number(summary.included) + " included, " +
           QString::number(std::ssize(shoot.clips) - summary.included) + " excluded";
}

QString ChecklistCount::line() const {
    return QString::number(received) + " of " + QString::number(expected) + " received";
}

// Goes through the expected names only. With A and B expected and B and C imported the result is 1
// of 2, so `received` cannot exceed `expected`.
ChecklistCount countChecklist(const std::set<QString>& expected, const std::set<QString>& imported) {
    const auto received = std::ranges::count_if(expected, [&](const QString& name) { return imported.contains(name); });
    return {.received = static_cast<size_t>(received), .expected = expected.size()};
}

std::optional<double> parseClockMinutes(const QString& text) {
    constexpr double minutesInWeek = 10080;
    const auto minutes = parseReal(text.toStdString());
    // Both limits are allowed. A value that is not a number fails the comparison and is refused
    // too.
    return minutes && std::abs(*minutes) <= minutesInWeek ? minutes : std::nullopt;
}

bool canCombineWithNext(const std::vector<ShootGroup>& shoots, const Uuid& id) {
    const auto shoot = std::ranges::find(shoots, id, &ShootGroup::id);
    // An unknown id leaves a distance of 0 and the last shoot a distance of 1. Both stop here,
    // before `shoot[1]` would read past the end.
    return shoots.end() - shoot > 1 && !isLocked(shoot[1]);
}

} // namespace velmora
