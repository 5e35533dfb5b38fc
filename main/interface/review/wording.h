#pragma once

#include "model/summaries.h"

#include <QString>

#include <optional>
#include <set>
#include <vector>

// What the review form says and allows, as functions of the model's values.

namespace velmora {

QString reviewTitle(const ShootGroup& shoot);
/// The times span all clips; the count and the size cover the included ones.
QString summaryLine(const ShootSummary& summary);
/// Under the switch that sends photos to the editors, whose folder is called `folder`.
QString photoRouteLine(bool toEditors, const ShootSummary& summary, const QString& folder);
QString clipSectionTitle(const ShootGroup& shoot, const ShootSummary& summary);

/// How many of the expected sources have verified copies.
struct ChecklistCount {
    size_t received = 0;
    size_t expected = 0;

    bool complete() const { return expected > 0 && received == expected; }
    QString line() const;
};

ChecklistCount countChecklist(const std::set<QString>& expected, const std::set<QString>& imported);

/// None unless all of `text` is one number in the notation of C, and within a week either way.
std::optional<double> parseClockMinutes(const QString& text);

bool canCombineWithNext(const std::vector<ShootGroup>& shoots, const Uuid& id);

} // namespace velmora
