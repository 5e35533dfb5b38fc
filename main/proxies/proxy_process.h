#pragma once

#include "ingest/cancellation.h"
#include "platform/dates.h"
#include "platform/path.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace velmora {

using LineReader = std::function<void(std::string_view line)>;

/// Runs FFmpeg or FFprobe to its end and returns the first 4 MiB or so of its standard output. `outputLine` gets each
/// complete line of it, however many there are, on the calling thread. Throws `SystemError` if the tool cannot be
/// started, and `ProjectError` if it fails, takes too long or is cancelled. No process is left behind.
std::string proxyProcess(const Path& tool, const std::vector<std::string>& arguments, const Cancellation& cancel,
                         Seconds timeout, const LineReader& outputLine = {});

} // namespace velmora
