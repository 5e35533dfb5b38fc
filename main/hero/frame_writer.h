#pragma once

#include "model/card_art.h"

#include <cstdint>
#include <string>

// The card animation as numbered PNG files.

namespace velmora {

struct HeroOptions {
    CardArt card{.name = "Untitled", .capacity = "160 GB", .kind = "CFexpress", .camera = "FX3"};
    double copySeconds = 9;
    /// Only the frames whose number is a multiple of this are written.
    std::int64_t frameStep = 1;

    /// An option that is missing, or is not the number it should be, keeps its default.
    static HeroOptions fromArguments();
};

/// "<prefix>-0007.png" for frame 7.
std::string frameFileName(const std::string& prefix, std::int64_t frame);

/// Writes the frames, replacing files of the same names. Throws `ProjectError` at once for unusable timing; a frame
/// that fails does not stop the others, and is thrown for at the end. Main thread of a GUI application.
void renderHero(const std::string& prefix, const HeroOptions& options);

} // namespace velmora
