#pragma once

#include "platform/volumes.h"

#include <memory>

namespace velmora {

/// This machine's volumes: the kernel tells of mounts, and UDisks2 of the drives behind them. For as long as UDisks2
/// is absent, no volume is detachable.
std::unique_ptr<Volumes> systemVolumes();

} // namespace velmora
