#include "platform/json.h"
#include "proxies/proxy_media.h"
#include "proxies/proxy_number.h"
#include "support/testing.h"

namespace velmora {
namespace {

using namespace test;

/// A report on a sound movie. A member in `video` takes the place of the usual one.
std::string report(const std::string& video, const std::string& otherStreams = {}, const std::string& format = {}) {
    return R"({"streams": [{"codec_type": "video", "width": 1920, "height": 1080, "duration": "10.5",
                            "avg_frame_rate": "50/2")" +
           (video.empty() ? "" : ", " + video) + "}" + (otherStreams.empty() ? "" : ", " + otherStreams) +
           R"(], "format": {)" + format + "}}";
}

ProxyMediaInfo read(const std::string& text) {
    return readProbeReport(text, "A.MP4");
}

TEST(ProxyNumber, ReadsOnlyWholeTextsAndRatios) {
    for (const char* text : {"", " 1", "1 ", "1,5", "N/A", "12px"})
        EXPECT_EQ(proxyNumber(text), std::nullopt) << text;
    const std::pair<const char*, double> ratios[] = {{"30000/1001", 30000.0 / 1001},
                                                     {"4:3", 4.0 / 3},
                                                     {"+25.5", 25.5},
                                                     {"50//x/2", 25},
                                                     {"0/0", 0},
                                                     {"1/0", 0},
                                                     {"1/-2", 0},
                                                     {"1/2/3", 0},
                                                     {"N/A", 0}};
    for (const auto& [text, value] : ratios)
        EXPECT_EQ(proxyRatio(text), value) << text;
}

TEST(ProbeReport, FallsBackWhereTheVideoStreamIsSilent) {
    const ProxyMediaInfo info = read(report(
        R"("duration": "N/A", "avg_frame_rate": 30, "r_frame_rate": "24/1", "nb_frames": "0", "codec_name": 7,
           "tags": {"timecode": "ignored beside a tag that is no text", "other": 1})",
        R"({"codec_type": "audio", "channels": 2, "sample_rate": "48000.9", "duration": "3.25"},
           {"codec_type": "data", "tags": {"timecode": "01:00:00;02"}},
           {"codec_type": "audio", "channels": "2"})",
        R"("duration": 12)"));
    EXPECT_EQ(info.duration, 12);
    EXPECT_EQ(info.frameRate, 24);
    EXPECT_EQ(info.frames, std::nullopt);
    EXPECT_EQ(info.codec, "");
    EXPECT_EQ(info.timecode, "01:00:00;02");
    EXPECT_EQ(info.audio, (std::vector<ProxyMediaInfo::Audio>{{2, 48000, 3.25}, {0, 0, std::nullopt}}));
}

TEST(ProbeReport, PrefersTheVideoStreamThenTheContainer) {
    const std::string data = R"({"codec_type": "data", "tags": {"timecode": "data"}})";
    const std::string format = R"("duration": "99", "tags": {"timecode": "format"})";
    const ProxyMediaInfo info =
        read(report(R"("tags": {"timecode": "video"}, "r_frame_rate": "60/1", "nb_frames": "250")", data, format));
    EXPECT_EQ(info.timecode, "video");
    EXPECT_EQ(info.duration, 10.5);
    EXPECT_EQ(info.frameRate, 25);
    EXPECT_EQ(info.frames, 250);
    EXPECT_EQ(read(report("", data, format)).timecode, "format");
}

TEST(ProbeReport, DisplaySizeFollowsRotationAndPixelShape) {
    const QSizeF wide(1920, 1080);
    const QSizeF tall(1080, 1920);
    const std::pair<const char*, QSizeF> cases[] = {
        {R"("side_data_list": [{"rotation": "?"}, {"rotation": -90}], "tags": {"rotate": "180"})", tall},
        {R"("side_data_list": [{"rotation": 90.5}])", tall},
        {R"("side_data_list": [7, {"rotation": 90}])", wide},
        {R"("tags": {"rotate": "450"})", tall},
        {R"("tags": {"rotate": "180"})", wide},
        {R"("tags": {"rotate": "left"})", wide},
        {R"("sample_aspect_ratio": "0:1")", wide},
        {R"("width": 1440, "sample_aspect_ratio": "4:3", "tags": {"rotate": "270"})", tall},
    };
    for (const auto& [video, size] : cases)
        EXPECT_EQ(read(report(video)).displaySize(), size) << video;
}

TEST(ProbeReport, RefusesWhatItCannotTrustAndNamesTheFile) {
    const std::string kept = " Its verified original is kept.";
    const std::pair<std::string, std::vector<std::string>> cases[] = {
        {"Could not inspect A.MP4 for proxies.",
         {"", "Segmentation fault", report("").substr(0, 40), "[]", "{}", R"({"streams": {}})", R"({"streams": [1]})",
          report(R"("width": 1e999)"), std::string(200'000, '[') + std::string(200'000, ']')}},
        {"A.MP4 does not contain one supported video track." + kept,
         {R"({"streams": [{"codec_type": "audio"}]})",
          report(R"("tags": {"rotate": "45"})", R"({"codec_type": "video"})")}},
        {"A.MP4 has unreadable dimensions, timing or frame rate." + kept,
         {report(R"("width": 1)"), report(R"("height": "1080")"), report(R"("height": 1080.5)"),
          report(R"("duration": null)"), report(R"("duration": "inf")"), report(R"("duration": "nan")"),
          report(R"("avg_frame_rate": "0/0")"), report(R"("avg_frame_rate": "inf/1")")}},
        {"A.MP4 has an unsupported rotation." + kept, {report(R"("tags": {"rotate": "45"})")}},
        {"A.MP4 states a number that is out of range." + kept,
         {report(R"("tags": {"rotate": "nan"})"), report(R"("side_data_list": [{"rotation": -1e30}])"),
          report(R"("nb_frames": "9223372036854775808")"), report(R"("width": 1e19)"),
          report(R"("sample_aspect_ratio": "1e308:1")"),
          report("", R"({"codec_type": "audio", "sample_rate": "1e999"})"),
          report("", R"({"codec_type": "audio", "duration": "nan"})")}},
    };
    for (const auto& [sentence, reports] : cases)
        for (const std::string& text : reports)
            EXPECT_EQ(thrownBy([&] { read(text); }), sentence) << text.substr(0, 300);
}

} // namespace
} // namespace velmora
