#include "hero/hero_renderer.h"

#include "platform/system_log.h"

#include <QFile>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

// Nothing else refers to the shaders, so the linker would leave them behind. The macro works in no namespace.
static void linkShaders() {
    Q_INIT_RESOURCE(hero_shaders);
}

namespace velmora {
namespace {

constexpr double landscapeWidth = 230;
constexpr int channelsPerParticle = 3;

struct Pipelines {
    Gpu::Pipeline background;
    Gpu::Pipeline card;
    Gpu::Pipeline particles;
};

std::string shaderFile(const QString& name) {
    QFile file(":/hero/" + name);
    return file.open(QFile::ReadOnly) ? file.readAll().toStdString() : std::string();
}

std::unique_ptr<Pipelines> buildPipelines(Gpu& gpu) {
    linkShaders();
    // The compiler's messages then count the lines of each shader's own file.
    const std::string common = shaderFile("common") + "#line 1\n";
    const auto build = [&](const QString& vertex, const QString& fragment, Gpu::Blend blend) {
        return gpu.makePipeline(common + shaderFile(vertex), common + shaderFile(fragment), blend);
    };
    try {
        return std::make_unique<Pipelines>(Pipelines{.background = build("bgVert", "bgFrag", Gpu::Blend::replace),
                                                     .card = build("cardVert", "cardFrag", Gpu::Blend::over),
                                                     .particles = build("partVert", "partFrag", Gpu::Blend::add)});
    } catch (const ShaderError& error) {
        logToSystem(std::string("Hero shader: ") + error.what());
        return nullptr;
    }
}

/// Built once for the process. Null without a device, or if it cannot run the shaders.
const Pipelines* pipelines() {
    // Never freed: by the time statics are destroyed, the driver has begun to take itself down.
    static const Pipelines* const built = Gpu::shared() ? buildPipelines(*Gpu::shared()).release() : nullptr;
    return built;
}

/// Cut toward zero; 0 for a length that no image has.
int wholePixels(double length) {
    return length >= 1 && length <= std::numeric_limits<int>::max() ? static_cast<int>(length) : 0;
}

/// Added light can be brighter than its pixel is opaque, which no image file can hold. Raising the alpha to the
/// brightest channel keeps that light as it is over a dark ground.
void raiseAlphaToColour(QImage& frame) {
    uchar* const end = frame.bits() + frame.sizeInBytes();
    for (uchar* rgba = frame.bits(); rgba != end; rgba += 4)
        rgba[3] = std::max(std::max(rgba[0], rgba[1]), std::max(rgba[2], rgba[3]));
}

} // namespace

void HeroRenderer::setFace(const QImage& face) {
    if (face.isNull() || !Gpu::shared()) {
        logToSystem("Hero card: no picture");
        return;
    }
    if (auto texture = Gpu::shared()->makeTexture(face)) {
        texture_ = std::move(texture);
        const bool landscape = face.width() > face.height();
        quad_ = landscape ? QSizeF(landscapeWidth, landscapeWidth * face.height() / face.width()) : uprightQuad;
    }
}

QImage HeroRenderer::snapshot(QSizeF size, double scale, const HeroMoment& moment) const {
    const Pipelines* passes = pipelines();
    if (!passes)
        return {};
    std::vector<Gpu::Draw> draws{{.pipeline = passes->background}};
    if (texture_)
        draws.push_back({.pipeline = passes->card, .texture = texture_});
    draws.push_back({.pipeline = passes->particles, .instances = particles * channelsPerParticle});

    const QSize pixels(wholePixels(size.width() * scale), wholePixels(size.height() * scale));
    QImage frame = Gpu::shared()->render(pixels, uniforms(size, quad_, moment), draws);
    raiseAlphaToColour(frame);
    return frame;
}

double HeroRenderer::ease(double shown, double target, double dt) {
    constexpr double rate = 2.5;
    constexpr double slowestRise = 0.04;

    target = std::clamp(target, 0.0, 1.0);
    const double step = (1 - std::exp(-rate * dt)) * (target - shown);
    return target > shown ? std::min(shown + std::max(step, slowestRise * dt), target) : shown + step;
}

HeroRenderer::Uniforms HeroRenderer::uniforms(QSizeF size, QSizeF quad, const HeroMoment& moment) {
    constexpr double rampSeconds = 1.4;
    constexpr double sinkHeight = 29;
    constexpr double band = 0.2;
    constexpr double never = 1e9;

    const auto& [time, progress, started, ended] = moment;
    const double k = started ? std::clamp((time - *started) / rampSeconds, 0.0, 1.0) : 0;
    const double ramp = k * k * (3 - 2 * k);
    const double glow = std::min(1.6 * progress + 0.15, 1.0) * ramp;
    const double emit = started ? std::min(3 * progress + 0.14, 1.0) : 0;
    const double w = size.width();
    const double h = size.height();

    // clang-format off
    const std::array block{w,                       h,                       time,         progress,
                           w / 2,                   h * (0.4 - 0.06 * ramp), quad.width(), quad.height(),
                           w / 2,                   h - sinkHeight,          glow,         emit,
                           started.value_or(never), ended.value_or(never),   0.0,          band};
    // clang-format on
    Uniforms floats{};
    std::ranges::transform(block, floats.begin(), [](double value) { return static_cast<float>(value); });
    return floats;
}

} // namespace velmora
