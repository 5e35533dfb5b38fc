#pragma once

#include "model/summaries.h"

#include <QString>

#include <vector>

// What the sidebar and the footer say and allow, as functions of the model's values.

namespace velmora {

bool offersEnqueueAll(const std::vector<ShootGroup>& shoots);
QString shootRowTitle(const ShootGroup& shoot, size_t position);
QString shootRowCount(const ShootGroup& shoot, const ShootSummary& summary);

enum class FooterActions { none, stop, imported, queued, approve };

/// `selected` may be null.
FooterActions footerActions(bool busy, const ShootGroup* selected);
bool canApprove(const ShootGroup& shoot, const ShootSummary& summary, bool sourceAvailable);

} // namespace velmora
