#pragma once

#include "platform/gpu.h"

#include <QImage>
#include <QSizeF>

#include <array>
#include <optional>

namespace velmora {

/// Where the animation stands. Times are seconds on the caller's clock.
struct HeroMoment {
    double time = 0;
    /// Of the copy, from 0 to 1.
    double progress = 0;
    std::optional<double> started;
    std::optional<double> ended;
};

/// Draws the card animation off screen: a tilted card that dissolves into streaks falling into a glowing sink.
/// A frame depends only on the face and on what `snapshot` is given. One thread at a time.
class HeroRenderer {
public:
    /// The block `U` of shaders/common.glsl.
    using Uniforms = std::array<float, 16>;

    static constexpr int particles = 1500;

    /// Puts the picture on the card. If it is null or the device refuses it, the previous face stays.
    void setFace(const QImage& face);

    /// The card's size in points.
    QSizeF quad() const { return quad_; }

    /// The frame of `size` points at `scale` pixels a point, transparent where there is neither card nor light.
    /// Null if it cannot be rendered. Without a face it holds all but the card.
    QImage snapshot(QSizeF size, double scale, const HeroMoment& moment) const;

    /// The progress to show `dt` seconds after `shown`. On the way up it reaches `target` and never passes it.
    static double ease(double shown, double target, double dt);

    static Uniforms uniforms(QSizeF size, QSizeF quad, const HeroMoment& moment);

private:
    static constexpr QSizeF uprightQuad{150, 191};

    Gpu::Texture texture_;
    QSizeF quad_ = uprightQuad;
};

} // namespace velmora
