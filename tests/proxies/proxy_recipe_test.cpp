#include "proxies/proxy_recipe.h"
#include "support/testing.h"

namespace velmora {
namespace {

using namespace test;

constexpr auto small = ProxyPreset::proResProxy720;

ProxyMediaInfo movie() {
    return {.width = 1280,
            .height = 720,
            .duration = 60,
            .frameRate = 25,
            .frames = 1500,
            .codec = "prores",
            .profile = "Proxy",
            .audio = {{2, 48000, 60}},
            .timecode = "01:00:00:00"};
}

TEST(ProxyRecipe, FitsThePictureIntoThePresetWithEvenSides) {
    const struct {
        ProxyMediaInfo original;
        ProxyPreset preset;
        QSize size;
    } cases[] = {
        {{.width = 3840, .height = 2160}, ProxyPreset::proResProxy1080, {1920, 1080}},
        {{.width = 4096, .height = 2160}, small, {1280, 674}},
        {{.width = 1281, .height = 721}, small, {1278, 720}},
        {{.width = 1920, .height = 1080, .rotation = 90}, small, {404, 720}},
        {{.width = 1440, .height = 1080, .pixelAspect = 4.0 / 3}, small, {1280, 720}},
        {{.width = 321, .height = 181}, small, {320, 180}},
        {{.width = 1LL << 62, .height = 2}, small, {1280, 2}},
    };
    for (const auto& [original, preset, size] : cases)
        EXPECT_EQ(ProxyRecipe(original, preset).outputSize(), size) << original.width << "x" << original.height;
}

TEST(ProxyRecipe, EstimatesSpaceOrRefusesTo) {
    ProxyMediaInfo original = movie();
    EXPECT_EQ(ProxyRecipe(original, small).spaceNeeded(), 370'372'864);

    const auto refusal = [&] { return thrownBy([&] { ProxyRecipe(original, small).spaceNeeded(); }); };
    const char* sentence = "The clip timing is too large to estimate proxy storage safely. Verified footage is kept.";
    original.duration = 1e13;
    EXPECT_EQ(refusal(), sentence);
    original = movie();
    original.audio[0].channels = -1000;
    EXPECT_EQ(refusal(), sentence);
}

TEST(ProxyRecipe, AcceptsAProxyOnlyWithinTheTolerances) {
    using Info = ProxyMediaInfo;
    const struct {
        const char* name;
        void (*change)(Info& original, Info& proxy);
        bool faithful;
    } cases[] = {
        {"codec", [](Info&, Info& proxy) { proxy.codec = "h264"; }, false},
        {"profile", [](Info&, Info& proxy) { proxy.profile = "HQ"; }, false},
        {"width", [](Info&, Info& proxy) { proxy.width = 1278; }, false},
        {"height", [](Info&, Info& proxy) { proxy.height = 722; }, false},
        {"duration, near", [](Info&, Info& proxy) { proxy.duration -= 0.079; }, true},
        {"duration, far", [](Info&, Info& proxy) { proxy.duration -= 0.081; }, false},
        {"duration of a slow movie, within two frames",
         [](Info& original, Info& proxy) {
             original.frameRate = proxy.frameRate = 5;
             proxy.duration += 0.39;
         },
         true},
        {"rate, near", [](Info&, Info& proxy) { proxy.frameRate += 0.024; }, true},
        {"rate, far", [](Info&, Info& proxy) { proxy.frameRate += 0.026; }, false},
        {"a frame lost", [](Info&, Info& proxy) { proxy.frames = 1499; }, false},
        {"frames uncounted in the proxy", [](Info&, Info& proxy) { proxy.frames.reset(); }, false},
        {"frames uncounted in the original", [](Info& original, Info&) { original.frames.reset(); }, true},
        {"sound lost", [](Info&, Info& proxy) { proxy.audio.clear(); }, false},
        {"sound invented", [](Info& original, Info&) { original.audio.clear(); }, false},
        {"channels", [](Info&, Info& proxy) { proxy.audio[0].channels = 1; }, false},
        {"sample rate", [](Info&, Info& proxy) { proxy.audio[0].sampleRate = 44100; }, false},
        {"sound length, near", [](Info&, Info& proxy) { proxy.audio[0].duration = 60.14; }, true},
        {"sound length, far", [](Info&, Info& proxy) { proxy.audio[0].duration = 60.16; }, false},
        {"sound length unstated", [](Info&, Info& proxy) { proxy.audio[0].duration.reset(); }, true},
        {"timecode changed", [](Info&, Info& proxy) { proxy.timecode = "01:00:00;00"; }, false},
        {"timecode lost", [](Info&, Info& proxy) { proxy.timecode.reset(); }, false},
        {"timecode only in the proxy", [](Info& original, Info&) { original.timecode.reset(); }, true},
    };
    for (const auto& [name, change, faithful] : cases) {
        Info original = movie();
        Info proxy = movie();
        change(original, proxy);
        EXPECT_EQ(ProxyRecipe(original, small).isFaithful(proxy), faithful) << name;
    }
}

} // namespace
} // namespace velmora
