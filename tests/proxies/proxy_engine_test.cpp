#include "platform/file.h"
#include "platform/file_info.h"
#include "platform/json.h"
#include "proxies/proxy_engine.h"
#include "proxies/proxy_media.h"
#include "support/testing.h"

#include <QRegularExpression>

namespace velmora {
namespace {

using namespace test;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::StartsWith;
namespace fs = std::filesystem;

constexpr auto small = ProxyPreset::proResProxy720;

/// A project with one original, and shell scripts in the place of FFmpeg and FFprobe.
struct Workshop {
    /// Commands for each kind of tool run. `$file` is the tool's last argument.
    struct Tools {
        std::string probeOriginal = "report h264 10";
        std::string encode = R"(printf 'frame=1\nout_time_us=N/A\nout_time_us=-5\nout_time_us=5000000\n'
                                echo out_time_us=99000000; echo proxy >"$file")";
        std::string probeProxy = "report prores 10";
        std::string decode = "true";
    };

    Workshop() { install({}); }

    void install(const Tools& tools) const {
        std::string script = R"(
            echo "${0##*/} $*" >>"${0%/bin/*}/calls"
            for file; do :; done
            report() {
                echo '{"streams": [{"codec_type": "video", "codec_name": "'$1'", "duration": "'$2'",
                                    "profile": "Proxy", "width": 640, "height": 360, "avg_frame_rate": "25/1",
                                    "tags": {"timecode": "01:02:03:04"}}]}'
            }
        )";
        script += "original=" + original.native() + "; proxy=" + proxy.native() + "\n";
        script += "case ${0##*/}:$file in\n";
        script += "ffprobe:*.partial.mov) " + tools.probeProxy + ";;\n";
        script += "ffprobe:*) " + tools.probeOriginal + ";;\n";
        script += "ffmpeg:*.partial.mov) " + tools.encode + ";;\n";
        script += "ffmpeg:-) " + tools.decode + ";;\nesac";
        writeScript(folder / "bin/ffmpeg", script);
        writeScript(folder / "bin/ffprobe", script);
    }

    ProxyResult run(const std::vector<Path>& sources, const ProxyEngine::Progress& progress = {}) const {
        return ProxyEngine(history, {folder / "bin"}).run(sources, project, "FX3", small, cancel, progress);
    }

    std::string refusal() const {
        return thrownBy([&] { run({original}); });
    }

    std::vector<std::string> generatedFiles() const {
        std::vector<std::string> files = pathExists(generated) ? listTree(generated) : std::vector<std::string>();
        std::erase_if(files, [](const std::string& name) { return name.ends_with('/'); });
        return files;
    }

    void editReceipt(const char* key, const Json& value) const {
        Json receipts = parseJson(readFile(history));
        receipts[0][key] = value;
        writeFile(history, jsonText(receipts));
    }

    TempFolder folder;
    Path project = folder / "Project";
    Path original = writeFile(project / "Footage/FX3/A.MP4", "original");
    Path generated = project / "Footage/Proxies/Generated";
    Path proxy = generated / "FX3/720p/Footage/FX3/A.mov";
    Path history = folder / "Support/proxies.json";
    Path calls = folder / "calls";
    Cancellation cancel;
};

TEST(ProxyEngine, RunsTheToolsInOrderAndRecordsTheProxy) {
    const Workshop shop;
    const Time start = currentTime();
    EXPECT_EQ(shop.run({shop.original}), (ProxyResult{.generated = 1, .destinations = {pathText(shop.proxy)}}));

    const QString calls = QString::fromStdString(readFile(shop.calls))
                              .replace(pathText(shop.original), "S")
                              .replace(pathText(shop.proxy.parent_path()), "")
                              .replace(QRegularExpression(R"(/\.vlm-proxy-[0-9A-F-]{36}\.partial\.mov)"), "Q");
    EXPECT_EQ(calls, "ffprobe -v error -show_streams -show_format -of json S\n"
                     "ffmpeg -hide_banner -loglevel error -xerror -err_detect explode -nostdin -n -threads 2 "
                     "-filter_threads 2 -i S -map 0:v:0 -map 0:a? -map_metadata 0 "
                     "-vf scale=640:360:flags=bicubic,setsar=1 -c:v prores_ks -profile:v 0 -pix_fmt yuv422p10le "
                     "-threads:v 2 -fps_mode passthrough -c:a pcm_s24le -metadata:s:v:0 rotate=0 "
                     "-timecode 01:02:03:04 -progress pipe:1 -nostats -f mov Q\n"
                     "ffprobe -v error -show_streams -show_format -of json Q\n"
                     "ffmpeg -hide_banner -loglevel error -xerror -nostdin -threads 2 -i Q -map 0:v:0 -map 0:a? "
                     "-f null -\n");

    Json receipts = parseJson(readFile(shop.history));
    EXPECT_NEAR(receipts.at(0).at("generated").get<double>(), toReferenceSeconds(start), 300);
    receipts[0].erase("generated");
    EXPECT_EQ(receipts,
              Json::array({{{"source", shop.original.native()},
                            {"sourceDigest", "0682c5f2076f099c34cfdd15a9e063849ed437a49677e6fcc5b4198c76575be5"},
                            {"preset", "proResProxy720"},
                            {"destination", shop.proxy.native()},
                            {"outputDigest", "cfa4580531f01a8346912547dd3beb0c5fcddf2a2f2ad6f89a770ea61b1eb5ff"},
                            {"recipe", 1}}}));
}

TEST(ProxyEngine, TakesEachVideoOnceInOrderAndReportsProgress) {
    const Workshop shop;
    shop.run({shop.original});
    const Path footage = shop.project / "Footage";
    std::vector<std::string> reports;
    const ProxyResult result =
        shop.run({writeFile(footage / "FX3/b.take.MXF"), shop.original, footage / "./FX3/A.MP4", shop.proxy,
                  footage / "still.ARW", footage / "sound.wav", footage / "SUB/A.MP4", footage / "A.LRV"},
                 [&](double fraction, const QString& text) {
                     reports.push_back((QString::number(fraction) + " " + text).toStdString());
                 });
    EXPECT_EQ(result, (ProxyResult{1, 1, {pathText(shop.proxy), pathText(shop.proxy.parent_path() / "b.take.mov")}}));
    EXPECT_THAT(reports,
                ElementsAre("0 Checking proxy source A.MP4 (1 of 2)", "0.5 Already verified proxy: A.MP4",
                            "0.5 Checking proxy source b.take.MXF (2 of 2)", "0.5 Making 720p proxy: b.take.MXF",
                            "0.7 Making 720p proxy: b.take.MXF", "0.9 Making 720p proxy: b.take.MXF",
                            "0.9 Verifying proxy: b.take.MXF", "1 Verified proxy 2 of 2"));
}

TEST(ProxyEngine, ReusesWithoutAToolAndRemakesADeletedProxy) {
    const Workshop shop;
    shop.run({shop.original});
    removeFile(shop.calls);
    EXPECT_EQ(shop.run({shop.original}).skipped, 1);
    EXPECT_FALSE(pathExists(shop.calls));

    removeFile(shop.proxy);
    EXPECT_EQ(shop.run({shop.original}).generated, 1);
    EXPECT_EQ(parseJson(readFile(shop.history)).size(), 1U);
}

TEST(ProxyEngine, NeitherTrustsNorTouchesAProxyItCannotProve) {
    const std::pair<const char*, void (*)(const Workshop&)> cases[] = {
        {"no receipt", [](const Workshop& shop) { writeFile(shop.history, "[]"); }},
        {"proxy altered", [](const Workshop& shop) { writeFile(shop.proxy, "edited"); }},
        {"original altered", [](const Workshop& shop) { writeFile(shop.original, "reshot"); }},
        {"other recipe", [](const Workshop& shop) { shop.editReceipt("recipe", 2); }},
        {"other preset", [](const Workshop& shop) { shop.editReceipt("preset", "proResProxy1080"); }},
        {"other original", [](const Workshop& shop) { shop.editReceipt("source", "/A.MOV"); }},
        {"other destination", [](const Workshop& shop) { shop.editReceipt("destination", "/A.mov"); }},
        {"link to the right bytes",
         [](const Workshop& shop) {
             fs::rename(shop.proxy, shop.generated / "aside.mov");
             fs::create_symlink(shop.generated / "aside.mov", shop.proxy);
         }},
    };
    for (const auto& [name, tamper] : cases) {
        SCOPED_TRACE(name);
        const Workshop shop;
        shop.run({shop.original});
        tamper(shop);
        const std::string before = readFile(shop.proxy) + readFile(shop.history);
        EXPECT_EQ(shop.refusal(), "An existing proxy cannot be verified: " + shop.proxy.native() +
                                      ". It was left untouched. Move that proxy aside before retrying.");
        EXPECT_EQ(readFile(shop.proxy) + readFile(shop.history), before);
    }
}

TEST(ProxyEngine, AFailedAttemptLeavesNoFileAndNoReceipt) {
    const std::string encode = R"(echo proxy >"$file"; )";
    const std::string changed =
        "A.MP4 changed while its proxy was being made. The proxy was discarded; review the original before retrying.";
    const std::pair<Workshop::Tools, testing::Matcher<std::string>> cases[] = {
        {{.probeOriginal = "echo not JSON"}, "Could not inspect A.MP4 for proxies."},
        {{.probeOriginal = "report h264 1e12"}, StartsWith("Not enough space for the next proxy (about ")},
        {{.encode = encode + "kill -KILL $$"}, "Proxy helper failed. Verified footage is safe. "},
        {{.probeProxy = "report prores 9"},
         "The proxy timing, video or audio did not match A.MP4. The incomplete proxy was discarded; verified footage "
         "is safe."},
        {{.decode = "echo bad frame >&2; exit 1"}, "Proxy helper failed. Verified footage is safe. bad frame"},
        {{.decode = "touch -d 2001-01-01 $original"}, changed},
        // The same size and time: only the second digest can tell.
        {{.encode = encode + R"(touch -r $original "$file"; printf ORIGINAL >$original; touch -r "$file" $original)"},
         changed},
    };
    for (const auto& [tools, sentence] : cases) {
        const Workshop shop;
        shop.install(tools);
        EXPECT_THAT(shop.refusal(), sentence);
        EXPECT_THAT(shop.generatedFiles(), IsEmpty());
        EXPECT_FALSE(pathExists(shop.history));
    }
}

TEST(ProxyEngine, AStopKeepsTheProxiesThatAreDone) {
    const Workshop shop;
    const std::vector sources{shop.original, writeFile(shop.project / "Footage/FX3/B.MP4")};
    shop.install({.encode = R"(echo proxy >"$file"; [ -e $proxy ] || exit 0; echo out_time_us=1; sleep 200)"});
    const auto stopWhileEncoding = [&](double, const QString& text) {
        if (text.startsWith("Making"))
            shop.cancel.cancel();
    };
    EXPECT_THAT(thrownBy([&] { shop.run(sources, stopWhileEncoding); }), StartsWith("Proxy creation stopped."));
    EXPECT_THAT(shop.generatedFiles(), ElementsAre("FX3/720p/Footage/FX3/A.mov"));
    EXPECT_EQ(parseJson(readFile(shop.history)).size(), 1U);
    EXPECT_TRUE(FileLock::tryAcquire(shop.history.parent_path() / "proxy.lock"));
}

TEST(ProxyEngine, NeverReplacesAFileThatAppearsMeanwhile) {
    const Workshop shop;
    shop.install({.decode = "printf theirs >$proxy"});
    EXPECT_THROW(shop.run({shop.original}), SystemError);
    EXPECT_EQ(readFile(shop.proxy), "theirs");
    EXPECT_EQ(shop.generatedFiles().size(), 1U);
    EXPECT_FALSE(pathExists(shop.history));
}

TEST(ProxyEngine, RefusesTheWholeRunForOneStraySource) {
    const Workshop shop;
    const Path footage = shop.project / "Footage";
    const Path outside = writeFile(shop.folder / "Project 2/outside.mov");
    fs::create_symlink(shop.original, footage / "link.mov");
    fs::create_directory_symlink(outside.parent_path(), footage / "Elsewhere");
    fs::create_directory(footage / "folder.mov");
    for (const Path& stray : {outside, footage / "link.mov", footage / "Elsewhere/outside.mov", footage / "folder.mov"})
        EXPECT_EQ(thrownBy([&] {
                      shop.run({shop.original, stray});
                  }),
                  "Proxies can only be made from verified footage inside this project. " + stray.filename().native() +
                      " is elsewhere or is already a generated proxy.");
    EXPECT_THAT(thrownBy([&] { shop.run({writeFile(footage / "caf\xe9.mov")}); }), HasSubstr("not valid Unicode"));
    EXPECT_EQ(shop.run({footage / "still.jpg"}), ProxyResult());
    EXPECT_FALSE(pathExists(shop.history.parent_path()));
    EXPECT_FALSE(pathExists(shop.calls));
}

TEST(ProxyEngine, DoesNotFollowALinkOutOfTheGeneratedFolder) {
    for (const auto& [link, target] :
         {std::pair{"Footage/Proxies", "Outside"}, {"Footage/Proxies/Generated/FX3", "Project/Exports"}}) {
        const Workshop shop;
        createFolders(shop.folder / target);
        createFolders((shop.project / link).parent_path());
        fs::create_directory_symlink(shop.folder / target, shop.project / link);
        EXPECT_EQ(shop.refusal(), "The proxy destination points outside the project. Choose a regular project folder.");
        EXPECT_THAT(listTree(shop.folder / target), IsEmpty());
    }
}

TEST(ProxyEngine, NeedsAKnownCameraAndBothTools) {
    const Workshop shop;
    EXPECT_EQ(thrownBy([&] { ProxyEngine(shop.history).run({shop.original}, shop.project, "..", small, {}, {}); }),
              "Choose a valid camera for proxies.");
    removeFile(shop.folder / "bin/ffprobe");
    EXPECT_EQ(shop.refusal(),
              "Verified footage is safe. Install FFmpeg and FFprobe to generate proxies, or choose Proxies: Off.");
}

TEST(ProxyEngine, LeavesAnUnreadableHistoryAsItIs) {
    const Workshop shop;
    shop.run({shop.original});
    const QString sound = QString::fromStdString(readFile(shop.history));
    for (const QString& damaged : {QString(), sound.chopped(1), QString("{}"), QString(sound).replace("recipe", "x"),
                                   QString(sound).replace("proResProxy720", "h264")}) {
        writeFile(shop.history, damaged.toStdString());
        EXPECT_EQ(shop.refusal(), "Proxy history cannot be read. Verified footage is safe; keep proxies.json and retry "
                                  "after restoring its history.");
        EXPECT_EQ(readFile(shop.history), damaged.toStdString());
    }
}

TEST(ProxyEngine, HoldsTheLockForTheWholeRun) {
    const Workshop shop;
    std::set<std::string> answers;
    shop.run({shop.original}, [&](double, const QString&) { answers.insert(shop.refusal()); });
    EXPECT_THAT(answers, ElementsAre("Another proxy job is running. Let it finish first."));

    const Path lock = shop.history.parent_path() / "proxy.lock";
    removeFile(lock);
    createFolders(lock);
    EXPECT_EQ(shop.refusal(), "Cannot open proxy history. Check Application Support permissions.");
}

TEST(ProxyEngine, RealFFmpegTurnsRotatedAnamorphicFootageUpright) {
    const Workshop shop;
    const Path ffmpeg = mediaTool("ffmpeg").value();
    const Path flat = shop.folder / "flat.mp4";
    const Path rotated = shop.project / "Footage/-y 100%d: 'é'.mp4";
    runProcess(ffmpeg,
               {"-f", "lavfi", "-i", "testsrc2=size=240x180:rate=25:duration=0.4,setsar=4/3", "-f", "lavfi", "-i",
                "sine=duration=0.4", flat},
               Seconds(120));
    runProcess(ffmpeg, {"-i", flat, "-c", "copy", "-metadata:s:v:0", "rotate=90", rotated}, Seconds(120));

    const ProxyResult result = ProxyEngine(shop.history).run({rotated}, shop.project, "FX3", small, {}, {});
    const ProxyMediaInfo proxy = probeProxyMedia(toPath(result.destinations.at(0)), {});
    EXPECT_EQ(std::tuple(proxy.width, proxy.height, proxy.pixelAspect, proxy.rotation), std::tuple(180, 320, 1, 0));
    EXPECT_EQ(proxy.audio.size(), 1U);
}

} // namespace
} // namespace velmora
