/*
 * Lets FFmpeg make short movies, runs the proxy engine over them and judges the results by probing
 * and hashing the files. Constructing ProxyChecks already builds the fixture and encodes the main
 * clip; run then takes the steps in order. They hand on their work through fields: the first proxy
 * and its digest, the small clip that is copied for later cases, and the clips that the engine
 * refused. A check that fails throws, so a step can count on those before it. Without FFmpeg,
 * runProxyTests throws before anything is built.
 */
#include "ingest/locations.h"
#include "ingest/tools.h"
#include "ingest/verified_copy.h"
#include "proxies/proxy_engine.h"
#include "proxies/proxy_media.h"
#include "selfcheck/self_tests.h"
#include "selfcheck/suite.h"

#include <algorithm>
#include <cmath>

namespace velmora {
namespace {

constexpr auto preset720 = ProxyPreset::proResProxy720;
constexpr auto preset1080 = ProxyPreset::proResProxy1080;
// Written where a proxy belongs, to see whether the engine leaves a file alone that it did not
// make itself.
constexpr std::string_view usersOwnProxy = "existing user proxy";
constexpr Seconds movieTimeLimit(120);
// Measured from before the engine is called, so the limit covers its preparations as well as the
// reaction to the cancellation.
constexpr Seconds promptly(15);

/// The steps build on one another and run in the order they stand here.
class ProxyChecks {
public:
    explicit ProxyChecks(Path ffmpeg) : ffmpeg_(std::move(ffmpeg)) {}

    void run() {
        checkFirstProxy();
        checkReuse();
        checkSizes();
        checkRefusals();
        checkCancellation();
        checkWhatGetsNoProxy();
        suite_.printSummary();
    }

private:
    void checkFirstProxy() {
        const ProxyResult result = makeProxies({clip_});
        suite_.check("generates a real verified proxy",
                     result.generated == 1 && result.skipped == 0 && result.destinations.size() == 1);
        // The check above throws unless there is exactly one destination, so the list has a first
        // element here.
        firstProxy_ = toPath(result.destinations.first());

        const ProxyMediaInfo proxy = probeProxyMedia(firstProxy_, {});
        const ProxyMediaInfo original = probeProxyMedia(clip_, {});
        suite_.check("720p ProRes Proxy encoding", proxy.width == 1280 && proxy.height == 720 &&
                                                       proxy.codec == "prores" &&
                                                       proxy.profile.toLower().contains("proxy"));
        // 30000/1001 is about 29.970, so a tolerance of 0.001 still tells it from a rounded rate
        // of 30. One frame lasts about 0.033 s, and the durations may differ by little more than
        // that.
        suite_.check("native fractional frame rate, frames and duration preserved",
                     std::abs(proxy.frameRate - 30000.0 / 1001) < 0.001 && proxy.frames == 30 &&
                         std::abs(proxy.duration - original.duration) < 0.04);
        const auto& audio = proxy.audio;
        // These are the two tracks that makeMainClip asks for: stereo at 48000 Hz, then mono at
        // 44100 Hz.
        suite_.check("all audio tracks, channels and sample rates preserved",
                     audio.size() == 2 && audio[0].channels == 2 && audio[0].sampleRate == 48000 &&
                         audio[1].channels == 1 && audio[1].sampleRate == 44100);
        suite_.check("source timecode preserved", proxy.timecode == "01:02:03:04");
        suite_.check("original source bytes unchanged", sha256(clip_) == clipDigest_);
        suite_.check("output stays under generated proxies", contained(firstProxy_, generated_));
        // Kept so that later steps can tell whether the engine has replaced this proxy.
        firstProxyDigest_ = sha256(firstProxy_);
    }

    void checkReuse() const {
        // The clip is passed twice but skipped is 1, so equal inputs are merged before they are
        // counted.
        const ProxyResult result = makeProxies({clip_, clip_});
        suite_.check("repeat and duplicate inputs are a verified no-op",
                     result.generated == 0 && result.skipped == 1 && sha256(firstProxy_) == firstProxyDigest_);
    }

    void checkSizes() {
        smallClip_ = makeSilentMovie("small.mov");
        // The preset would allow 1080 lines, yet the picture has to stay at 320x180. The movie has
        // no sound, so a silent track added by the engine would show up in the list.
        const auto small = probeFirst(makeProxies({smallClip_}, preset1080));
        suite_.check("small silent footage is not upscaled or given fake audio",
                     small && small->width == 320 && small->height == 180 && small->audio.empty());

        // Scaling 540x960 to a height of 720 gives a width of 540 * 720 / 960 = 405. That is odd,
        // so the expected width is the even number below it, 404.
        const auto portrait = probeFirst(makeProxies({makeSilentMovie("portrait.mov", "size=540x960:rate=25")}));
        suite_.check("portrait dimensions remain aspect correct and even",
                     portrait && portrait->width == 404 && portrait->height == 720);

        const ProxyResult larger = makeProxies({clip_}, preset1080);
        suite_.check("changing preset makes a separate output without replacing the first",
                     larger.generated == 1 && !larger.destinations.isEmpty() &&
                         toPath(larger.destinations.first()) != firstProxy_ &&
                         sha256(firstProxy_) == firstProxyDigest_);
    }

    void checkRefusals() {
        const Path unmanaged = makeSilentMovie("unmanaged.mov");
        // The path repeats the clip's place in the project below the folder for camera and size,
        // which is where its proxy would go.
        const Path taken = suite_.write(generated_ / "FX3/720p/Footage/FX3/Session/DCIM/unmanaged.mov", usersOwnProxy);
        suite_.checkRefused("unmanaged proxy collision refuses overwrite", [&] { makeProxies({unmanaged}); });
        suite_.check("unmanaged proxy is untouched", readFile(taken) == usersOwnProxy);

        // From here on the file no longer matches firstProxyDigest_, so checks that compare the
        // two have to come earlier.
        suite_.write(firstProxy_, usersOwnProxy);
        suite_.checkRefused("damaged managed proxy is not trusted or overwritten", [&] { makeProxies({clip_}); });

        badClip_ = suite_.write(project_ / "Footage/FX3/bad.mov", "not a video");
        suite_.checkRefused("unreadable video fails without publishing proxy", [&] { makeProxies({badClip_}); });

        // The clip is readable, so the refusal has to come from its place outside project_.
        outsideClip_ = copySmallClip(suite_.root() / "outside.mov");
        suite_.checkRefused("cross-project source refused", [&] { makeProxies({outsideClip_}); });
    }

    void checkCancellation() const {
        // stopped_ stays cancelled from here on, and checkWhatGetsNoProxy uses it again. The small
        // clip has no 720p proxy yet, so without the cancellation there would be work to do.
        stopped_.cancel();
        suite_.checkRefused("cancelled job creates no proxy", [&] { makeProxies({smallClip_}, preset720, stopped_); });

        // 300 full-size frames, about ten seconds of film, keep the encoder busy long enough for
        // progress to be reported and the cancellation to fall into the encoding.
        const Path longClip = makeSilentMovie("cancel-mid-encode.mov", "size=1920x1080:rate=30000/1001", 300);
        const QString longClipDigest = sha256(longClip);
        const Cancellation cancel;
        // Waits for a fraction above zero and a text that starts with "Making", so that the
        // encoder is at work when the job is cancelled. This depends on the wording of the
        // engine's progress messages.
        const auto cancelWhileEncoding = [&](double fraction, const QString& text) {
            if (fraction > 0 && text.startsWith("Making"))
                cancel.cancel();
        };
        const auto start = std::chrono::steady_clock::now();
        const auto elapsed = [&]() -> Seconds { return std::chrono::steady_clock::now() - start; };
        suite_.checkRefused("cancellation interrupts FFmpeg during encoding",
                            [&] { makeProxies({longClip}, preset720, cancel, cancelWhileEncoding); });
        const QString promptness =
            "encoding cancellation is prompt (elapsed=" + QString::number(elapsed().count(), 'f', 4) +
            ", cancelled=" + (cancel.cancelled() ? "true" : "false") + ")";
        // Also asks whether the callback did cancel, because a job that failed for another reason
        // before that would be refused just as quickly.
        suite_.check(promptness, elapsed() < promptly && cancel.cancelled());

        // Searches the whole project, and so covers the unreadable clip and both cancelled jobs
        // together.
        suite_.check("owned partial files cleaned on cancellation and failure", !holdsPartialProxy());
        suite_.check("failed and cancelled jobs preserve verified originals",
                     sha256(longClip) == longClipDigest && sha256(clip_) == clipDigest_);
    }

    void checkWhatGetsNoProxy() const {
        const Path namesake = suite_.root() / "Proxies";
        const Path ordinary = copySmallClip(namesake / "Footage/FX3/ordinary.mov");
        // Calls the engine directly because makeProxies is tied to project_. The word Proxies is
        // in the project's own path here, and must not make its originals look like proxies.
        suite_.check("project named Proxies still generates proxies for its originals",
                     engine_.run({ordinary}, namesake, "FX3", preset720, {}, {}).generated == 1);

        // The SUB folder marks the clip as a camera proxy. Such a clip is passed over without an
        // error, unlike the refused ones above.
        const ProxyResult supplied =
            makeProxies({copySmallClip(project_ / "Footage/FX3/Session/SUB/low-resolution.mov")});
        suite_.check("already supplied camera proxies are not transcoded again",
                     supplied.generated == 0 && supplied.destinations.isEmpty());

        // Each argument would make a working job fail: two clips refused before, a project folder
        // that was never created and a cancelled job. A normal return shows that Off leaves them
        // alone.
        const ProxyResult off =
            engine_.run({badClip_, outsideClip_}, suite_.root() / "absent", "bad", ProxyPreset::off, stopped_, {});
        suite_.check("Off performs no work", off.generated == 0 && off.skipped == 0);
    }

    ProxyResult makeProxies(const std::vector<Path>& sources, ProxyPreset preset = preset720,
                            const Cancellation& cancel = {}, const ProxyEngine::Progress& progress = {}) const {
        return engine_.run(sources, project_, "FX3", preset, cancel, progress);
    }

    // Gives no value when the engine returned no destination, so the caller's check fails under
    // its own name.
    static std::optional<ProxyMediaInfo> probeFirst(const ProxyResult& result) {
        if (result.destinations.isEmpty())
            return std::nullopt;
        return probeProxyMedia(toPath(result.destinations.first()), {});
    }

    // The prefix has to match the one that the engine gives its partial files, or the search would
    // find nothing and the check would lose its meaning.
    bool holdsPartialProxy() const {
        return std::ranges::any_of(std::filesystem::recursive_directory_iterator(project_), [](const auto& entry) {
            return entry.path().filename().native().starts_with(".vlm-proxy-");
        });
    }

    /// `options` are FFmpeg's, separated by blanks.
    Path makeMovie(const std::string& name, const QString& options) const {
        Path movie = suite_.makeFolder(project_ / "Footage/FX3/Session/DCIM") / name;
        // -n makes FFmpeg stop if the output exists, so each name can be used once per folder.
        // -nostdin keeps it from reading the terminal.
        std::vector<std::string> arguments{"-v", "error", "-nostdin", "-n"};
        // The split knows no quoting, so no option value may contain a blank. The movie's path is
        // added afterwards as one argument and may have blanks.
        for (const QString& option : options.split(' '))
            arguments.push_back(option.toStdString());
        arguments.push_back(movie);
        runProcess(ffmpeg_, arguments, movieTimeLimit);
        return movie;
    }

    // Has whatever the first proxy is checked for: a fractional frame rate, two different audio
    // tracks and a timecode. The generated sources have no end of their own, so -frames:v stops
    // the picture after 30 frames and -shortest stops the sound with it.
    Path makeMainClip() const {
        return makeMovie("C0001.mov", "-f lavfi -i testsrc2=size=1920x1080:rate=30000/1001 "
                                      "-f lavfi -i sine=frequency=440:sample_rate=48000 "
                                      "-f lavfi -i sine=frequency=880:sample_rate=44100 "
                                      "-map 0:v:0 -map 1:a:0 -map 2:a:0 -frames:v 30 "
                                      "-c:v libx264 -preset ultrafast -threads 2 -pix_fmt yuv420p "
                                      "-c:a pcm_s24le -ac:a:0 2 -ac:a:1 1 -shortest -timecode 01:02:03:04");
    }

    // The picture text is appended to the FFmpeg source testsrc2 and must hold its options, size
    // and rate. By default the movie has five frames at 25 per second, 0.2 s in all.
    Path makeSilentMovie(const std::string& name, const QString& picture = "size=320x180:rate=25",
                         int frames = 5) const {
        return makeMovie(name, "-f lavfi -i testsrc2=" + picture + " -map 0:v:0 -frames:v " + QString::number(frames) +
                                   " -c:v libx264 -preset ultrafast -threads 2 -pix_fmt yuv420p");
    }

    // Needs smallClip_, which checkSizes sets, so it cannot be used by the steps before that.
    Path copySmallClip(const Path& copy) const {
        suite_.makeFolder(copy.parent_path());
        copyItem(smallClip_, copy);
        return copy;
    }

    // The fields are initialised in this order. makeMainClip runs FFmpeg and writes below the
    // project, so ffmpeg_, suite_ and project_ must stand above clip_, and clipDigest_ below it.
    const Path ffmpeg_;
    const selfcheck::Suite suite_{{.fixturePrefix = "VLM-proxy-tests-",
                                   .passed = "PASS proxy: ",
                                   .failed = "Proxy test failed: ",
                                   .notRefused = "Expected proxy rejection: ",
                                   .summary = "ALL 24 PROXY CHECKS PASSED"}};
    const Path project_ = suite_.root() / "Project";
    const Path generated_ = project_ / "Footage/Proxies/Generated";
    const Path clip_ = makeMainClip();
    const ProxyEngine engine_{suite_.root() / "Support/proxies.json"};
    const QString clipDigest_ = sha256(clip_);
    const Cancellation stopped_{};
    Path firstProxy_;
    QString firstProxyDigest_;
    Path smallClip_;
    Path badClip_;
    Path outsideClip_;
};

} // namespace

void runProxyTests() {
    const auto ffmpeg = mediaTool("ffmpeg");
    if (!ffmpeg)
        throw fail("Proxy tests need FFmpeg.");
    ProxyChecks(*ffmpeg).run();
}

} // namespace velmora
