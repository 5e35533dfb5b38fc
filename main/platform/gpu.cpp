/*
 * Draws off screen through a single EGL context that has no surface, and copies the result into a
 * `QImage`. Making a pipeline or texture, rendering, and dropping the last handle each take a
 * `Turn`, which holds the mutex and keeps the context current for the GL calls made under it.
 * Pipelines and textures outlast a render, whereas its framebuffer, colour storage and uniform
 * buffer are made afresh. GL errors are collected at a few checkpoints instead of after each call.
 */
#include "platform/gpu.h"

#include <QScopeGuard>

#define EGL_NO_X11
#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <GLES3/gl3.h>

#include <array>

namespace velmora {

// Blending is state of the context and not of a GL program, so it is kept beside the name and set
// again for each draw.
struct GpuProgram {
    GLuint name;
    Gpu::Blend blend;
};

struct GpuTexture {
    GLuint name;
};

namespace {

constexpr QImage::Format pixelFormat = QImage::Format_RGBA8888_Premultiplied;

/// Whether every call since the last time this was asked went well.
bool callsSucceeded() {
    bool succeeded = true;
    // GL can hold several error flags and hands out one per call, so they are drained here; one
    // left over would be blamed on later calls.
    while (glGetError() != GL_NO_ERROR)
        succeeded = false;
    return succeeded;
}

// The functions that read shader and program logs have the same signature, so one pointer type
// serves both. A log of more than 4095 characters is cut off.
[[noreturn]] void throwLog(GLuint object, PFNGLGETSHADERINFOLOGPROC readLog) {
    std::array<char, 4096> log{};
    readLog(object, log.size(), nullptr, log.data());
    throw ShaderError(log.data());
}

void attachShader(GLuint program, GLenum stage, const std::string& source) {
    const GLuint shader = glCreateShader(stage);
    // Right after success too: GL only marks an attached shader for deletion, and frees it once
    // the program is gone.
    const auto release = qScopeGuard([&] { glDeleteShader(shader); });
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint compiled = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
    if (!compiled)
        throwLog(shader, glGetShaderInfoLog);
    glAttachShader(program, shader);
}

GLuint linkProgram(const std::string& vertexSource, const std::string& fragmentSource) {
    const GLuint program = glCreateProgram();
    auto discard = qScopeGuard([&] { glDeleteProgram(program); });
    attachShader(program, GL_VERTEX_SHADER, vertexSource);
    attachShader(program, GL_FRAGMENT_SHADER, fragmentSource);
    glLinkProgram(program);
    GLint linked = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &linked);
    if (!linked)
        throwLog(program, glGetProgramInfoLog);
    discard.dismiss();
    return program;
}

/// One object of the kind that `generate` makes, for the length of a scope.
class Scoped {
public:
    // The functions for framebuffers and renderbuffers have the same signature as those for
    // buffers, so these types fit all three.
    Scoped(PFNGLGENBUFFERSPROC generate, PFNGLDELETEBUFFERSPROC release) : release_(release) { generate(1, &name_); }
    Scoped(const Scoped&) = delete;
    Scoped& operator=(const Scoped&) = delete;
    ~Scoped() { release_(1, &name_); }

    GLuint name() const { return name_; }

private:
    PFNGLDELETEBUFFERSPROC release_;
    GLuint name_ = 0;
};

bool bindTarget(const Scoped& framebuffer, const Scoped& colour, QSize pixels) {
    glBindRenderbuffer(GL_RENDERBUFFER, colour.name());
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, pixels.width(), pixels.height());
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer.name());
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colour.name());
    glViewport(0, 0, pixels.width(), pixels.height());
    // Both questions are needed: storage that is too large raises a GL error, while a combination
    // that the driver cannot draw to shows only in the status.
    return callsSucceeded() && glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
}

void bindUniforms(const Scoped& buffer, std::span<const float> uniforms) {
    // Binding point 0 is where a uniform block reads by default. The call also binds the buffer to
    // the general target, which the next line fills; its size is in bytes, so 12 floats take 48.
    glBindBufferBase(GL_UNIFORM_BUFFER, 0, buffer.name());
    glBufferData(GL_UNIFORM_BUFFER, std::ssize(std::as_bytes(uniforms)), uniforms.data(), GL_STREAM_DRAW);
}

void submit(const Gpu::Draw& draw) {
    const Gpu::Blend blend = draw.pipeline->blend;
    (blend == Gpu::Blend::replace ? glDisable : glEnable)(GL_BLEND);
    // The first two factors are for colour, the last two for alpha. With `over`, colour 0.4 at
    // alpha 0.5 upon colour 0.6 at alpha 0.25 gives 0.4 + 0.6 * 0.5 = 0.7, and alpha 0.75. With
    // `replace`, blending is off and the factors have no effect.
    glBlendFuncSeparate(GL_ONE, blend == Gpu::Blend::over ? GL_ONE_MINUS_SRC_ALPHA : GL_ONE, GL_ONE, GL_ONE);
    glUseProgram(draw.pipeline->name);
    // Binding 0 keeps the previous draw's texture from carrying over into one that has none.
    glBindTexture(GL_TEXTURE_2D, draw.texture ? draw.texture->name : 0);
    glDrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, draw.instances);
}

QImage readBack(QSize pixels) {
    QImage image(pixels, pixelFormat);
    if (image.isNull())
        return {};
    // At four bytes a pixel, rows need no padding under GL's default alignment of four, so they
    // match the image's own rows.
    glReadPixels(0, 0, pixels.width(), pixels.height(), GL_RGBA, GL_UNSIGNED_BYTE, image.bits());
    // OpenGL hands the bottom row out first.
    return callsSucceeded() ? std::move(image).mirrored() : QImage();
}

} // namespace

/// Makes the context current on the calling thread, and keeps the other threads out meanwhile.
class Gpu::Turn {
public:
    explicit Turn(Gpu& gpu)
        : lock_(gpu.mutex_),
          display_(gpu.display_),
          current_(eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, gpu.context_)) {}
    ~Turn() { eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT); }

    explicit operator bool() const { return current_; }

private:
    // Must stay the first member: the lock is then taken before the context is made current, and
    // released after the destructor has let the context go. The mutex is not recursive, so a
    // thread must not drop a last handle during its own turn.
    std::scoped_lock<std::mutex> lock_;
    EGLDisplay display_;
    bool current_;
};

Gpu* Gpu::shared() {
    // Never closed: drivers take themselves down at exit, in an order of their own.
    static Gpu* const gpu = []() -> Gpu* {
        // If this yields no display, `eglInitialize` fails on it, so the one test covers both. A
        // null result is kept as well, and the device is not tried again.
        EGLDisplay display = eglGetPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
        if (!eglInitialize(display, nullptr, nullptr))
            return nullptr;
        constexpr std::array<EGLint, 3> version{EGL_CONTEXT_MAJOR_VERSION, 3, EGL_NONE};
        EGLContext context = eglCreateContext(display, EGL_NO_CONFIG_KHR, EGL_NO_CONTEXT, version.data());
        return context == EGL_NO_CONTEXT ? nullptr : new Gpu(display, context);
    }();
    return gpu;
}

Gpu::Pipeline Gpu::makePipeline(const std::string& vertexSource, const std::string& fragmentSource, Blend blend) {
    const Turn turn(*this);
    if (!turn)
        throw ShaderError("The graphics device is gone.");
    // The deleter runs on whichever thread drops the last handle, hence a turn of its own. It may
    // keep `this` because the shared device is never destroyed.
    return {new GpuProgram{linkProgram(vertexSource, fragmentSource), blend}, [this](const GpuProgram* program) {
                if (const Turn last{*this})
                    glDeleteProgram(program->name);
                delete program;
            }};
}

Gpu::Texture Gpu::makeTexture(const QImage& image) {
    // Converted before the turn begins, so that other threads need not wait for it.
    const QImage pixels = image.convertToFormat(pixelFormat);
    const Turn turn(*this);
    if (!turn || pixels.isNull())
        return nullptr;
    GLuint name = 0;
    glGenTextures(1, &name);
    glBindTexture(GL_TEXTURE_2D, name);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, pixels.width(), pixels.height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 pixels.constBits());
    // The default filter for shrinking expects mipmaps. None are made here, and without this line
    // the texture would count as incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    if (!callsSucceeded()) {
        glDeleteTextures(1, &name);
        return nullptr;
    }
    return {new GpuTexture{name}, [this](const GpuTexture* texture) {
                if (const Turn last{*this})
                    glDeleteTextures(1, &texture->name);
                delete texture;
            }};
}

QImage Gpu::render(QSize pixels, std::span<const float> uniforms, std::span<const Draw> draws) {
    const Turn turn(*this);
    if (!turn)
        return {};
    // These three are declared after the turn and so destroyed before it ends, while the context
    // is still current.
    const Scoped framebuffer(glGenFramebuffers, glDeleteFramebuffers);
    const Scoped colour(glGenRenderbuffers, glDeleteRenderbuffers);
    const Scoped uniformBuffer(glGenBuffers, glDeleteBuffers);
    if (!bindTarget(framebuffer, colour, pixels))
        return {};
    bindUniforms(uniformBuffer, uniforms);
    // New storage has undefined content. The clear colour is left at GL's default, which is
    // transparent black.
    glClear(GL_COLOR_BUFFER_BIT);
    for (const Draw& draw : draws)
        submit(draw);
    return readBack(pixels);
}

} // namespace velmora
