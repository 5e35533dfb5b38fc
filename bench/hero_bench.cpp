/*
 * Holds a whole run of the program that renders an animation against the bare PNG encoding of its
 * frames, and checks that ten times the frames take hardly more memory. The small run has to come
 * first, since the peak that is read after it never falls.
 */
#include "platform/folders.h"
#include "support/program.h"
#include "support/sandbox.h"
#include "support/yardstick.h"

#include <QBuffer>
#include <QImage>

#include <sys/resource.h>

#include <stdexcept>

using namespace velmora;

namespace {

/// A whole run of the program, from its start to its end, on the default animation of 780 frames.
double secondsToRender(const Path& folder, int frameStep) {
    return bench::secondsOf([&] {
        const auto run =
            test::runVelmora({"--render-hero", folder / "hero", "--frame-step", std::to_string(frameStep)});
        if (!run.succeeded)
            throw std::runtime_error(run.errors);
    });
}

double secondsToEncode(const Path& folder) {
    double seconds = 0;
    for (const FolderEntry& file : listFolder(folder)) {
        const QImage frame(pathText(file.path));
        QBuffer png;
        // Loading the frame is left out of the time; QImage::save opens the buffer itself.
        seconds += bench::secondsOf([&] { frame.save(&png, "PNG"); });
    }
    return seconds;
}

/// Of the hungriest run so far.
double peakMegabytes() {
    rusage usage{};
    ::getrusage(RUSAGE_CHILDREN, &usage);
    // Linux gives the size in KiB, and only for children that have been waited for.
    return static_cast<double>(usage.ru_maxrss) / 1024;
}

} // namespace

int main() {
    const test::Sandbox sandbox;
    const test::TempFolder frames;
    bench::Report report("Card animation");

    // Of 780 frames a step of 60 renders 13, and the step of 6 below 130.
    secondsToRender(frames.path(), 60);
    const double peakOfFew = peakMegabytes();

    report.ratio(
        "a run of 130 frames / encoding them to PNG", [&] { return secondsToRender(frames.path(), 6); },
        [&] { return secondsToEncode(frames.path()); }, 2, 3);
    report.figure("peak memory with 130 frames / with 13", peakMegabytes() / peakOfFew, "times", 1.1);
    return report.status();
}
