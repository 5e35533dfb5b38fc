#pragma once

#include <QImage>

#include <memory>
#include <mutex>
#include <span>
#include <stdexcept>
#include <string>

namespace velmora {

/// What the shader compiler or linker had to say.
class ShaderError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// Off-screen drawing with OpenGL ES 3, on a graphics card or else in software. Needs no display.
/// Any thread; calls take turns.
class Gpu {
public:
    /// Handles to what lives on the device until its last handle goes. Null stands for none.
    using Pipeline = std::shared_ptr<const struct GpuProgram>;
    using Texture = std::shared_ptr<const struct GpuTexture>;

    /// How a premultiplied colour meets what is already there. Both kinds of blending add up the alphas.
    enum class Blend { replace, over, add };

    /// Instances of a triangle strip of four vertices, which the vertex shader makes from their numbers.
    struct Draw {
        Pipeline pipeline;
        int instances = 1;
        Texture texture;
    };

    /// The device of this process, opened on first use. Null if the machine has none.
    static Gpu* shared();

    /// From two complete GLSL ES sources that use one uniform block and at most one sampler. Throws `ShaderError`.
    Pipeline makePipeline(const std::string& vertexSource, const std::string& fragmentSource, Blend blend);

    /// Premultiplied, filtered linearly, with its top left at (0, 0). Its edge pixels repeat beyond it, since
    /// OpenGL ES 3.0 has no border colour. Null if the device refuses.
    Texture makeTexture(const QImage& image);

    /// Draws onto transparent black and returns the result upright, in `QImage::Format_RGBA8888_Premultiplied`, as
    /// blending left it: a colour may exceed its alpha. Null if the device refuses.
    QImage render(QSize pixels, std::span<const float> uniforms, std::span<const Draw> draws);

private:
    class Turn;

    Gpu(void* display, void* context) : display_(display), context_(context) {}

    void* const display_;
    void* const context_;
    std::mutex mutex_;
};

} // namespace velmora
