/*
 * Works out the animation's state frame by frame. The constructor fixes the number of frames, and
 * advance then derives the time from the frame number but the progress from its own last value, so
 * frames must be stepped through in order.
 */
#include "hero/timeline.h"

#include "ingest/project_error.h"

#include <cmath>

namespace velmora {
namespace {

constexpr double framesPerSecond = 60;
constexpr double leadInSeconds = 1.5;
constexpr double tailSeconds = 2.5;
constexpr double clockAtFirstFrame = 100;
constexpr double progressThatEndsTheCopy = 0.995;

std::int64_t countFrames(double copySeconds) {
    const double count = std::trunc((leadInSeconds + copySeconds + tailSeconds) * framesPerSecond);
    // The default of 9 seconds gives (1.5 + 9 + 2.5) * 60 = 780. The tests come before the cast,
    // which is undefined for NaN or a value beyond 64 bits.
    if (std::isnan(count) || count < 0 || count >= 0x1p63)
        throw fail("The time given with --copy-seconds makes no usable number of frames.");
    return static_cast<std::int64_t>(count);
}

} // namespace

Timeline::Timeline(double copySeconds)
    : copySeconds_(copySeconds), frameCount_(countFrames(copySeconds)), moment_{.time = clockAtFirstFrame} {}

void Timeline::advance() {
    const double elapsed = static_cast<double>(++frame_) / framesPerSecond;
    moment_.time = elapsed + clockAtFirstFrame;
    if (elapsed < leadInSeconds)
        return;

    const double copied = (elapsed - leadInSeconds) / copySeconds_;
    moment_.started = clockAtFirstFrame + leadInSeconds;
    // A copy of zero seconds makes the first division 0 / 0, at frame 90, which counts as no
    // progress yet.
    moment_.progress = HeroRenderer::ease(moment_.progress, std::isnan(copied) ? 0 : copied, 1 / framesPerSecond);
    if (!moment_.ended && moment_.progress > progressThatEndsTheCopy)
        moment_.ended = moment_.time;
}

} // namespace velmora
