#pragma once

#include "hero/hero_renderer.h"

#include <cstdint>

namespace velmora {

/// The course of the card animation at 60 frames a second: the card idles, is copied at an even pace, and the last
/// streaks drain into the sink.
class Timeline {
public:
    /// Stands at frame 0. Throws `ProjectError` if `copySeconds` gives no number of frames.
    explicit Timeline(double copySeconds);

    std::int64_t frameCount() const { return frameCount_; }
    std::int64_t frame() const { return frame_; }
    bool finished() const { return frame_ >= frameCount_; }
    const HeroMoment& moment() const { return moment_; }

    /// Moves on by one frame. The shown progress is eased, so there is no jumping ahead.
    void advance();

private:
    double copySeconds_;
    std::int64_t frameCount_;
    std::int64_t frame_ = 0;
    HeroMoment moment_;
};

} // namespace velmora
