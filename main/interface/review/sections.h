#pragma once

#include "interface/review/shown_shoot.h"
#include "widgets/stack.h"

// The sections of the review form, from top to bottom. What they are given must outlive them.

namespace velmora {

/// Title, previews, the way to the clip browser, and the notes on the queue and the scan.
Stack& shootOverview(const ShownShoot& shoot);

/// The project, the camera folder, and where photos go.
Stack& destinationSection(const ShownShoot& shoot);

Stack& importOptionsView(
    const Binding<bool>& sortMedia, const Binding<ProxyPreset>& proxyPreset, const std::function<QString()>& camera);

/// Which camera sources are expected for the shoot, and which of them have arrived.
Stack& shootChecklistView(const ShownShoot& shoot);

/// `offsetText` is what the minutes field holds.
Stack& timingSection(const ShownShoot& shoot, QString& offsetText);

Stack& clipList(const ShownShoot& shoot);

} // namespace velmora
