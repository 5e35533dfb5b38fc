/*
 * Runs ffprobe on one file and turns its JSON report into a ProxyMediaInfo. ProbeReport parses the
 * text once and makes sure that it lists streams as objects, and mediaInfo then reads the facts
 * from it. Missing optional facts fall back to a default, while unusable dimensions, timing or
 * rotation throw an error that names the file. readProbeReport does the same for a report already
 * at hand, without running a tool.
 */
#include "proxies/proxy_media.h"

#include "ingest/probe_values.h"
#include "platform/json.h"
#include "proxies/proxy_number.h"
#include "proxies/proxy_process.h"

#include <cmath>

namespace velmora {
namespace {

using namespace probed;

constexpr Seconds probeTimeLimit(60);

// A missing, quoted or fractional number counts as 0: 1920 stays 1920, while 1920.5 and "1920"
// give 0. For width and height that 0 is refused later.
double wholeNumberOf(const Json& value) {
    const double number = value.is_number() ? value.get<double>() : 0;
    return std::trunc(number) == number ? number : 0;
}

/// One report, read fact by fact.
class ProbeReport {
public:
    // name_ is declared before root_, so it is set when parse needs it for an error. The check
    // lets the later loops take each stream for an object.
    ProbeReport(std::string_view text, QString name) : name_(std::move(name)), root_(parse(text)) {
        if (!isListOfObjects(streams()))
            throw notInspected();
    }

    ProxyMediaInfo mediaInfo() const {
        const Json& video = videoStream();
        ProxyMediaInfo info;
        readPictureAndTiming(video, info);
        info.rotation = rotation(video);
        // A ratio that is not positive leaves pixelAspect at its default.
        if (const double stated = proxyRatio(member(video, "sample_aspect_ratio")); stated > 0)
            info.pixelAspect = stated;
        // displaySize multiplies the same two numbers, so a product that is not finite is refused
        // here.
        if (!std::isfinite(info.pixelAspect * static_cast<double>(info.width)))
            throw outOfRange();
        for (const Json* stream : streamsOfType("audio"))
            info.audio.push_back(audio(*stream));
        info.timecode = timecode(video);
        // A count of zero is treated like a missing one and leaves frames unset.
        if (const std::int64_t frames = integer(proxyNumber(member(video, "nb_frames")).value_or(0)))
            info.frames = frames;
        info.codec = textOf(member(video, "codec_name")).value_or(QString());
        info.profile = textOf(member(video, "profile")).value_or(QString());
        return info;
    }

private:
    ProjectError notInspected() const { return fail("Could not inspect " + name_ + " for proxies."); }

    ProjectError outOfRange() const {
        return fail(name_ + " states a number that is out of range. Its verified original is kept.");
    }

    Json parse(std::string_view text) const {
        try {
            return parseJson(text);
        } catch (const JsonError&) {
            throw notInspected();
        }
    }

    const Json& streams() const { return member(root_, "streams"); }
    const Json& format() const { return member(root_, "format"); }

    std::vector<const Json*> streamsOfType(const QString& type) const {
        std::vector<const Json*> found;
        for (const Json& stream : streams())
            if (textOf(member(stream, "codec_type")) == type)
                found.push_back(&stream);
        return found;
    }

    const Json& videoStream() const {
        const auto videos = streamsOfType("video");
        // None and several are both refused, so that the facts read later belong to one
        // unambiguous track.
        if (videos.size() != 1)
            throw fail(name_ + " does not contain one supported video track. Its verified original is kept.");
        return *videos.front();
    }

    /// Truncated toward zero.
    std::int64_t integer(double number) const {
        // Both limits are powers of two, which a double holds exactly; 2^63 itself no longer fits
        // the result. NaN needs its own test because its comparisons are false. Casting such
        // values would be undefined behaviour.
        if (std::isnan(number) || number < -0x1p63 || number >= 0x1p63)
            throw outOfRange();
        return static_cast<std::int64_t>(number);
    }

    void readPictureAndTiming(const Json& video, ProxyMediaInfo& info) const {
        info.width = integer(wholeNumberOf(member(video, "width")));
        info.height = integer(wholeNumberOf(member(video, "height")));
        // The track's own duration wins over the container's. With neither, the 0 is refused
        // below.
        info.duration =
            proxyNumber(member(video, "duration")).value_or(proxyNumber(member(format(), "duration")).value_or(0));
        const double average = proxyRatio(member(video, "avg_frame_rate"));
        // r_frame_rate steps in only when the average is not above zero.
        info.frameRate = average > 0 ? average : proxyRatio(member(video, "r_frame_rate"));

        const auto usable = [](double number) { return std::isfinite(number) && number > 0; };
        if (info.width < 2 || info.height < 2 || !usable(info.duration) || !usable(info.frameRate))
            throw fail(name_ + " has unreadable dimensions, timing or frame rate. Its verified original is kept.");
    }

    static double statedRotation(const Json& video) {
        // The first side data entry with a rotation wins over the rotate tag; with neither, the
        // picture counts as upright.
        if (const Json& sideData = member(video, "side_data_list"); isListOfObjects(sideData))
            for (const Json& entry : sideData)
                if (const auto degrees = proxyNumber(member(entry, "rotation")))
                    return *degrees;
        return proxyNumber(tagOf(video, "rotate")).value_or(0);
    }

    std::int64_t rotation(const Json& video) const {
        // The fraction is cut off before the test: 90.5 passes as 90, while 89.9 becomes 89 and is
        // refused. The sign and full turns are kept, so -90 and 270 stay different values.
        const std::int64_t degrees = integer(statedRotation(video));
        if (degrees % 90 != 0)
            throw fail(name_ + " has an unsupported rotation. Its verified original is kept.");
        return degrees;
    }

    ProxyMediaInfo::Audio audio(const Json& stream) const {
        // A missing duration is allowed and stays none; only a stated one has to be finite.
        const auto duration = proxyNumber(member(stream, "duration"));
        if (duration && !std::isfinite(*duration))
            throw outOfRange();
        return {.channels = integer(wholeNumberOf(member(stream, "channels"))),
                .sampleRate = integer(proxyNumber(member(stream, "sample_rate")).value_or(0)),
                .duration = duration};
    }

    std::optional<QString> timecode(const Json& video) const {
        // The video track is asked first, then the container, then the streams in their order,
        // which finds a timecode that only a separate track carries.
        std::vector<const Json*> owners{&video, &format()};
        for (const Json& stream : streams())
            owners.push_back(&stream);
        for (const Json* owner : owners)
            if (auto text = textOf(tagOf(*owner, "timecode")))
                return text;
        return std::nullopt;
    }

    QString name_;
    Json root_;
};

} // namespace

QSizeF ProxyMediaInfo::displaySize() const {
    // 1440 x 1080 with a pixel aspect of 4/3 shows as 1920 x 1080. A rotation of -90 or 270 leaves
    // a remainder of -90 or 90 and swaps the sides; 180 leaves 0 and does not.
    const QSizeF upright(pixelAspect * static_cast<double>(width), static_cast<double>(height));
    return std::abs(rotation % 180) == 90 ? upright.transposed() : upright;
}

ProxyMediaInfo probeProxyMedia(const Path& file, const Cancellation& cancel, const std::vector<Path>& toolFolders) {
    const auto ffprobe = mediaTool("ffprobe", toolFolders);
    if (!ffprobe)
        throw fail("Proxy creation needs FFmpeg and FFprobe installed in /usr/local/bin or /opt/homebrew/bin.");
    const std::string report = proxyProcess(
        *ffprobe, {"-v", "error", "-show_streams", "-show_format", "-of", "json", file}, cancel, probeTimeLimit);
    return readProbeReport(report, fileName(file));
}

ProxyMediaInfo readProbeReport(std::string_view report, const QString& name) {
    return ProbeReport(report, name).mediaInfo();
}

} // namespace velmora
