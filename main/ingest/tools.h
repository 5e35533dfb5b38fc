#pragma once

#include "platform/dates.h"
#include "platform/path.h"

#include <optional>
#include <string>
#include <vector>

namespace velmora {

/// Runs a program to its end and returns its standard output. Writing `input` counts against the time-out. Blocks, so
/// it is not for the main thread. Throws `SystemError` if the program cannot be started, and `ProjectError` if it
/// fails or takes too long.
std::string runProcess(const Path& program, const std::vector<std::string>& arguments, Seconds timeout = Seconds(15),
                       std::optional<std::string> input = std::nullopt);

inline const std::vector<Path> mediaToolFolders{"/usr/local/bin", "/opt/homebrew/bin", "/usr/bin"};

/// "ffmpeg" or "ffprobe", from the first of `folders` that has it. PATH is never searched.
std::optional<Path> mediaTool(const std::string& name, const std::vector<Path>& folders = mediaToolFolders);

} // namespace velmora
