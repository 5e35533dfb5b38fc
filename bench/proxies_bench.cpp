/*
 * Compares making one proxy through the engine with bare runs of the tools, and checks that a
 * second run over finished proxies starts no tool at all. A ten-second test clip is generated once
 * and serves both parts.
 */
#include "ingest/tools.h"
#include "platform/file_operations.h"
#include "proxies/proxy_engine.h"
#include "proxies/proxy_recipe.h"
#include "support/sandbox.h"
#include "support/yardstick.h"

#include <algorithm>

namespace velmora {
namespace {

constexpr auto preset = ProxyPreset::proResProxy1080;
constexpr Seconds patience(600);

Path makeClip(const Path& path) {
    createFolders(path.parent_path());
    // Throws here if there is no FFmpeg, before anything is measured.
    runProcess(mediaTool("ffmpeg").value(),
               {"-f", "lavfi", "-i", "testsrc2=size=1920x1080:rate=25:duration=10", "-f", "lavfi", "-i",
                "sine=sample_rate=48000:duration=10", "-c:v", "libx264", "-preset", "ultrafast", "-b:v", "50M", path},
               patience);
    return path;
}

double engineSeconds(const Path& project, const Path& clip) {
    const test::TempFolder support;
    // Lives until the time has been taken, so that clearing the proxies for the next pair is not
    // part of it.
    const ScopedRemoval proxies(project / "Footage/Proxies");
    return bench::secondsOf([&] { ProxyEngine(support / "proxies.json").run({clip}, project, "FX3", preset, {}, {}); });
}

double bareSeconds(const Path& clip) {
    const test::TempFolder folder;
    const Path proxy = folder / "proxy.mov";
    // The recipe needs a probe of its own, made before the clock starts; the timed runs below
    // probe the clip again.
    const ProxyRecipe recipe(probeProxyMedia(clip, {}), preset);
    const Path ffmpeg = mediaTool("ffmpeg").value();
    const Path ffprobe = mediaTool("ffprobe").value();
    return bench::secondsOf([&] {
        runProcess(ffprobe, {"-v", "error", "-show_streams", "-show_format", "-of", "json", clip}, patience);
        runProcess(ffmpeg, recipe.encodeArguments(clip, proxy), patience);
        runProcess(ffprobe, {"-v", "error", "-show_streams", "-show_format", "-of", "json", proxy}, patience);
        runProcess(ffmpeg, ProxyRecipe::decodeArguments(proxy), patience);
    });
}

/// The second run gets tools that only count how often they are started.
double toolsStartedBySecondRun(const Path& project, const Path& clip) {
    const test::TempFolder folder;
    const Path history = folder / "proxies.json";
    ProxyEngine(history).run({clip}, project, "FX3", preset, {}, {});

    // Made empty beforehand, so that there is a file to count in even if no tool is started.
    const Path starts = test::writeFile(folder / "starts");
    // Each start appends one empty line, so three starts are counted as 3.
    for (const char* name : {"ffmpeg", "ffprobe"})
        test::writeScript(folder / name, "echo >>'" + starts.native() + "'");
    ProxyEngine(history, {folder.path()}).run({clip}, project, "FX3", preset, {}, {});
    return static_cast<double>(std::ranges::count(readFile(starts), '\n'));
}

} // namespace
} // namespace velmora

int main() {
    using namespace velmora;
    const test::Sandbox sandbox;
    const test::TempFolder project;
    const Path clip = makeClip(project / "Footage/FX3/C0001.MP4");

    bench::Report report("Proxies");
    report.ratio(
        "10 s of 1080p, against the bare FFmpeg and FFprobe runs", [&] { return engineSeconds(project.path(), clip); },
        [&] { return bareSeconds(clip); }, 1.1, 3);
    // The first run in here makes the proxies anew, since engineSeconds removes its own. With a
    // limit of 0 a single start is a miss.
    report.figure("second run over finished proxies", toolsStartedBySecondRun(project.path(), clip), "child processes",
                  0);
    return report.status();
}
