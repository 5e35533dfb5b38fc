/*
 * Turns command line options into a run of numbered PNG files. renderHero walks a Timeline from
 * its first frame to its end, asks the renderer for a picture of the moment at each chosen frame,
 * and writes it. Failures of single frames are counted and reported together once the loop is
 * over.
 */
#include "hero/frame_writer.h"

#include "hero/card_hero.h"
#include "hero/timeline.h"
#include "ingest/project_error.h"
#include "platform/arguments.h"
#include "platform/error.h"
#include "platform/file.h"
#include "platform/numbers.h"

#include <QBuffer>

#include <charconv>

namespace velmora {
namespace {

constexpr QSizeF frameSize{380, CardHero::height};
constexpr double frameScale = 2;
constexpr int newFilesShown = 294;

/// The whole text as decimal digits after at most one sign.
std::optional<std::int64_t> parseInteger(std::string_view text) {
    // from_chars accepts a minus but no plus, so a plus is dropped here. In "+-5" it stays, so
    // that the text is rejected and not read as -5.
    if (text.starts_with('+') && !text.starts_with("+-"))
        text.remove_prefix(1);
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(text.begin(), text.end(), value);
    return error == std::errc() && end == text.end() ? std::optional(value) : std::nullopt;
}

void readText(std::string_view option, QString& field) {
    if (const auto value = argument(option))
        field = QString::fromStdString(*value);
}

void writeFrame(const QImage& frame, const Path& path) {
    if (frame.isNull())
        throw fail("Rendering needs a working OpenGL ES 3 driver.");
    // Encoded in memory first, so a picture that cannot be encoded leaves an existing file
    // untouched.
    QBuffer png;
    if (!frame.save(&png, "PNG"))
        throw fail("Could not encode “" + pathText(path) + "”.");
    File file = File::overwrite(path);
    file.write({png.data().constData(), static_cast<size_t>(png.size())});
    file.close();
}

} // namespace

HeroOptions HeroOptions::fromArguments() {
    HeroOptions options;
    readText("--card-name", options.card.name);
    readText("--card-size", options.card.capacity);
    readText("--card-kind", options.card.kind);
    readText("--card-camera", options.card.camera);
    options.copySeconds = parseReal(argument("--copy-seconds").value_or("")).value_or(options.copySeconds);
    options.frameStep = parseInteger(argument("--frame-step").value_or("")).value_or(options.frameStep);
    return options;
}

std::string frameFileName(const std::string& prefix, std::int64_t frame) {
    // Pads to four digits but cuts nothing, so frame 12345 keeps all five.
    return prefix + "-" + QString::number(frame).rightJustified(4, '0').toStdString() + ".png";
}

void renderHero(const std::string& prefix, const HeroOptions& options) {
    // Checked before the loop, where it would be a division by zero.
    if (options.frameStep == 0)
        throw fail("The step given with --frame-step cannot be 0.");
    Timeline timeline(options.copySeconds);
    HeroRenderer renderer;
    renderer.setFace(CardHero{.art = options.card, .files = newFilesShown}.faceImage());

    std::int64_t tried = 0;
    std::int64_t failed = 0;
    QString firstFailure;
    for (; !timeline.finished(); timeline.advance()) {
        // A step of 3 writes frames 0, 3, 6 and so on. Skipped frames still pass through advance,
        // because the progress shown at one frame is eased from that of the frame before.
        if (timeline.frame() % options.frameStep != 0)
            continue;
        ++tried;
        try {
            writeFrame(renderer.snapshot(frameSize, frameScale, timeline.moment()),
                       frameFileName(prefix, timeline.frame()));
        } catch (const std::runtime_error& error) {
            if (++failed == 1)
                firstFailure = errorText(error);
        }
    }
    if (failed > 0)
        throw fail("Frames not written: " + QString::number(failed) + " of " + QString::number(tried) + ". " +
                   firstFailure);
}

} // namespace velmora
