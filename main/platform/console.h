#pragma once

#include <cstdio>
#include <string>

namespace velmora {

/// Writes the bytes and a line feed at once, so that the lines of both streams keep their order and survive a crash.
inline void printLine(std::FILE* stream, const std::string& text) {
    std::fputs((text + "\n").c_str(), stream);
    std::fflush(stream);
}

} // namespace velmora
