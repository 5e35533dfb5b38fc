/*
 * Calculates from a movie's probed facts and a preset how its proxy is encoded, how much space and
 * time that may take, and whether the result matches. The output size is fixed once at
 * construction, and the space estimate, the scale filter and the final comparison all use it, so
 * they cannot disagree. The encoder's progress lines come back through encodedShare, and the facts
 * of the finished proxy through isFaithful.
 */
#include "proxies/proxy_recipe.h"

#include "platform/numbers.h"

#include <algorithm>
#include <cmath>

namespace velmora {
namespace {

constexpr double videoBytesPerPixel = 1.2 / 8;
// One 24-bit sample, as the pcm_s24le codec in the encode arguments stores it.
constexpr double audioBytesPerSample = 3;
constexpr double storageMargin = 1.35;
constexpr std::int64_t spaceReserve = 64 << 20;
// Any estimate below this can have the reserve added and still fit in a signed 64-bit integer.
constexpr double largestEstimate = 0x1p63 - spaceReserve;

constexpr Seconds shortestTimeLimit(1800);

// Rounds down to an even number: 719.6 gives 718. A very thin picture still gets a side of 2.
int evenSide(double pixels) {
    return std::max(2, 2 * static_cast<int>(std::floor(pixels * 0.5)));
}

QSize fitted(QSizeF picture, QSize frame) {
    // The smaller ratio wins, so both sides fit: 4000 by 3000 in a 1280 by 720 frame is scaled by
    // 0.24 to 960 by 720. The 1.0 keeps small pictures from growing.
    const double scale = std::min({frame.width() / picture.width(), frame.height() / picture.height(), 1.0});
    return {evenSide(picture.width() * scale), evenSide(picture.height() * scale)};
}

bool within(double tolerance, double one, double other) {
    return std::abs(one - other) <= tolerance;
}

} // namespace

// The size is read from original_, not from the moved-from parameter. This relies on original_
// being declared before size_.
ProxyRecipe::ProxyRecipe(ProxyMediaInfo original, ProxyPreset preset)
    : original_(std::move(original)), size_(fitted(original_.displaySize(), maximumSize(preset))) {}

// For 1280 by 720 at 25 frames a second with 48 kHz stereo, video takes 3,456,000 and audio
// 288,000 bytes a second. Ten seconds with the margin make about 50.5 million bytes, and the
// reserve brings that to about 117.7 million.
std::int64_t ProxyRecipe::spaceNeeded() const {
    double samplesPerSecond = 0;
    for (const ProxyMediaInfo::Audio& stream : original_.audio)
        samplesPerSecond += static_cast<double>(stream.channels) * static_cast<double>(stream.sampleRate);
    const double pixelsPerSecond = size_.width() * size_.height() * original_.frameRate;
    const double bytesPerSecond = pixelsPerSecond * videoBytesPerPixel + samplesPerSecond * audioBytesPerSample;
    const double estimate = bytesPerSecond * original_.duration * storageMargin;
    // Must come before the cast, which is undefined for a double out of range. NaN needs the
    // isfinite test, as it would pass both comparisons.
    if (!std::isfinite(estimate) || estimate < 0 || estimate >= largestEstimate)
        throw fail("The clip timing is too large to estimate proxy storage safely. Verified footage is kept.");
    return static_cast<std::int64_t>(estimate) + spaceReserve;
}

std::vector<std::string> ProxyRecipe::encodeArguments(const Path& original, const Path& output) const {
    const std::string scale = "scale=" + std::to_string(size_.width()) + ":" + std::to_string(size_.height());
    std::vector<std::string> arguments;
    const auto add = [&](std::initializer_list<std::string> more) { arguments.insert(arguments.end(), more); };
    // With -xerror and explode, damaged input fails the run instead of yielding a damaged proxy;
    // -n refuses to overwrite an existing output.
    add({"-hide_banner", "-loglevel", "error", "-xerror", "-err_detect", "explode", "-nostdin", "-n"});
    add({"-threads", "2", "-filter_threads", "2", "-i", original});
    // Takes the first video stream and all audio streams. The question mark lets a movie without
    // sound through.
    add({"-map", "0:v:0", "-map", "0:a?", "-map_metadata", "0"});
    // The size already accounts for the pixel aspect, so the pixels are declared square.
    add({"-vf", scale + ":flags=bicubic,setsar=1"});
    add({"-c:v", "prores_ks", "-profile:v", "0", "-pix_fmt", "yuv422p10le", "-threads:v", "2"});
    add({"-fps_mode", "passthrough", "-c:a", "pcm_s24le", "-metadata:s:v:0", "rotate=0"});
    if (original_.timecode)
        add({"-timecode", original_.timecode->toStdString()});
    // Sends progress as key=value lines to standard output, where encodedShare can read them.
    add({"-progress", "pipe:1", "-nostats", "-f", "mov", output});
    return arguments;
}

Seconds ProxyRecipe::encodeTimeLimit() const {
    // Clips of up to 18 seconds get the 1800-second minimum; one of 60 seconds gets 6000.
    return std::max(Seconds(100 * original_.duration), shortestTimeLimit);
}

std::optional<double> ProxyRecipe::encodedShare(std::string_view line) const {
    constexpr std::string_view prefix = "out_time_us=";
    const auto microseconds = line.starts_with(prefix) ? parseReal(line.substr(prefix.size())) : std::nullopt;
    if (!microseconds)
        return std::nullopt;
    // For a ten-second movie, "out_time_us=5000000" gives 0.5.
    const double share = *microseconds / 1e6 / original_.duration;
    // A zero time over a zero duration is NaN, which clamp would return unchanged.
    return std::isnan(share) ? 0 : std::clamp(share, 0.0, 1.0);
}

bool ProxyRecipe::isFaithful(const ProxyMediaInfo& proxy) const {
    // Two frames, but at least 0.08 seconds: 0.2 seconds at 10 frames a second, 0.08 at 50.
    const double timingTolerance = std::max(2 / original_.frameRate, 0.08);
    const double rateTolerance = std::max(0.001 * original_.frameRate, 0.01);
    const double audioTolerance = std::max(timingTolerance, 0.15);
    const auto sameSound = [&](const ProxyMediaInfo::Audio& one, const ProxyMediaInfo::Audio& other) {
        return one.channels == other.channels && one.sampleRate == other.sampleRate &&
               (!one.duration || !other.duration || within(audioTolerance, *one.duration, *other.duration));
    };

    const bool picture = proxy.codec == "prores" && proxy.profile.toLower().contains("proxy") &&
                         proxy.width == size_.width() && proxy.height == size_.height();
    // A frame count is compared only if the original states one; a proxy that then states none is
    // refused.
    const bool timing = within(timingTolerance, proxy.duration, original_.duration) &&
                        within(rateTolerance, proxy.frameRate, original_.frameRate) &&
                        (!original_.frames || proxy.frames == original_.frames);
    // Streams are paired by position, and a differing number of streams fails.
    const bool sound = std::ranges::equal(proxy.audio, original_.audio, sameSound);
    const bool timecode = !original_.timecode || proxy.timecode == original_.timecode;
    return picture && timing && sound && timecode;
}

std::vector<std::string> ProxyRecipe::decodeArguments(const Path& output) {
    return {"-hide_banner", "-loglevel", "error", "-xerror", "-nostdin", "-threads", "2",    "-i",
            output,         "-map",      "0:v:0", "-map",    "0:a?",     "-f",       "null", "-"};
}

Seconds ProxyRecipe::decodeTimeLimit() const {
    return std::max(Seconds(20 * original_.duration), shortestTimeLimit);
}

} // namespace velmora
