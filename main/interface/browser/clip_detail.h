#pragma once

#include "ingest/shoot.h"
#include "widgets/fluent.h"

#include <functional>

namespace velmora {

class ClipPlayback;

/// The browser's detail pane: what `playback` holds, above the facts of the clip that `focused` gives unless that is
/// null. `playback` must outlive the pane.
Element clipDetail(const ClipPlayback& playback, const std::function<const MediaClip*()>& focused);

/// "Video · 1.2 GB".
QString kindAndSize(const MediaClip& clip);

} // namespace velmora
