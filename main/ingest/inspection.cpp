/*
 * Builds the record of a clip from what its file reveals: time, length and camera. Photos go to
 * the photo reader first; other files, and photos it cannot read, go to FFprobe if there is one,
 * and then to the container reader for a date or duration still missing. Date texts from all three
 * end up in `parseMediaDate`. What is still unknown after that is filled in by `inspectClip`, from
 * the file's modification time, a zero duration and the names in the path.
 */
#include "ingest/inspection.h"

#include "ingest/locations.h"
#include "ingest/probe_values.h"
#include "platform/file_info.h"
#include "platform/json.h"
#include "platform/media_properties.h"
#include "platform/numbers.h"

#include <QRegularExpression>

#include <cmath>
#include <ctime>

namespace velmora {
namespace {

using namespace probed;

// FFprobe and the container reader each get this limit for themselves, so a clip that needs both
// may take twice as long.
constexpr Seconds readingLimit(8);

/// What one reader has found in a file.
struct Metadata {
    // None means that the reader found nothing, which is what lets the next one fill the gap.
    std::optional<Time> recorded;
    std::optional<double> duration;
    QString model;
};

/// The date and time in the first six groups of `match`, if there are such on a calendar and a clock.
std::optional<std::tm> wallClock(const QRegularExpressionMatch& match) {
    const auto field = [&](int group) { return match.capturedView(group).toInt(); };
    // The patterns only ask for digits, so a month 13 or a 30th of February gets this far.
    // Refusing it here keeps the C library from rolling it over into another date.
    if (!match.hasMatch() || !QDate::isValid(field(1), field(2), field(3)) ||
        !QTime::isValid(field(4), field(5), field(6)))
        return std::nullopt;
    // `std::tm` counts months from 0 and years from 1900: March is 2, and 2024 is 124. The -1
    // leaves it to `mktime` to find out whether summer time applies.
    return std::tm{.tm_sec = field(6),
                   .tm_min = field(5),
                   .tm_hour = field(4),
                   .tm_mday = field(3),
                   .tm_mon = field(2) - 1,
                   .tm_year = field(1) - 1900,
                   .tm_isdst = -1};
}

std::optional<Time> parseInternetDate(const QString& text) {
    static const QRegularExpression form(
        QRegularExpression::anchoredPattern(R"((\d{4})-(\d\d)-(\d\d)T(\d\d):(\d\d):(\d\d)(?<fraction>\.\d+)?)"
                                            R"((?:Z|(?<sign>[+-])(?<hours>[01]\d|2[0-3]):?(?<minutes>[0-5]\d)))"));
    const QRegularExpressionMatch match = form.match(text);
    auto clock = wallClock(match);
    if (!clock)
        return std::nullopt;
    // "+05:30" gives 60 * 330 = 19800 seconds, which are subtracted below, so 12:00 there becomes
    // 06:30 UTC. "Z" captures neither sign nor digits and gives 0.
    const int offset = (match.captured("sign") == "-" ? -60 : 60) *
                       (match.captured("hours").toInt() * 60 + match.captured("minutes").toInt());
    // `timegm` takes the fields as UTC, whatever the zone of this computer. A missing fraction
    // converts to 0.
    return addSeconds(Time(std::chrono::seconds(::timegm(&*clock) - offset)), match.captured("fraction").toDouble());
}

std::optional<Time> parseLocalDate(const QString& text) {
    // The "(?|" makes every alternative number its groups from 1 to 6, as `wallClock` expects.
    // Without it the second form would start at group 7.
    static const QRegularExpression forms(
        QRegularExpression::anchoredPattern(R"((?|(\d{4}):(\d\d):(\d\d) (\d\d):(\d\d):(\d\d))"
                                            R"(|(\d{4})-(\d\d)-(\d\d) (\d\d):(\d\d):(\d\d))"
                                            R"(|(\d{4})(\d\d)(\d\d)(\d\d)(\d\d)(\d\d)))"));
    auto clock = wallClock(forms.match(text));
    // Unlike `QDateTime`, this also takes the hour that a camera left on winter time passes through in spring.
    return clock ? std::optional(Time(std::chrono::seconds(std::mktime(&*clock)))) : std::nullopt;
}

std::optional<Time> probedDate(const Json& format, const Json& streams) {
    // The order is the precedence: the QuickTime date, the container's creation time, then the
    // streams in turn. A candidate that is missing or does not parse is passed over, so a later
    // one can still supply the date.
    std::vector candidates{textOf(tagOf(format, "com.apple.quicktime.creationdate")),
                           textOf(tagOf(format, "creation_time"))};
    if (isListOfObjects(streams))
        for (const Json& stream : streams)
            candidates.push_back(textOf(tagOf(stream, "creation_time")));
    for (const auto& candidate : candidates)
        if (const auto date = parseMediaDate(candidate.value_or(QString())))
            return date;
    return std::nullopt;
}

std::optional<double> probedDuration(const Json& format) {
    const auto seconds = parseReal(textOf(member(format, "duration")).value_or(QString()).toStdString());
    // A negative, infinite or undefined length counts as unknown, so that the container reader is
    // asked for it.
    return seconds && std::isfinite(*seconds) && *seconds >= 0 ? seconds : std::nullopt;
}

QString probedModel(const Json& format) {
    const auto model = textOf(tagOf(format, "com.apple.quicktime.model"));
    return model ? *model : textOf(tagOf(format, "model")).value_or(QString());
}

std::vector<std::string> probeArguments(const Path& file) {
    std::vector<std::string> arguments{
        "-v",
        "error",
        "-show_entries",
        "format=duration:format_tags=creation_time,com.apple.quicktime.creationdate,com.apple.quicktime.model,model:stream_tags=creation_time",
        "-of",
        "json"};
    // FFprobe takes a picture's path with a percent sign for the pattern of a sequence. No absolute path can pass for
    // an option or a protocol.
    if (hasExtension(file, photoExtensions) && file.native().find('%') != std::string::npos)
        arguments.insert(arguments.end(), {"-pattern_type", "none"});
    arguments.push_back(standardized(file));
    return arguments;
}

// Any `runtime_error`, whether from the process or from its answer, ends in empty metadata. The
// clip is then still listed, and the container reader gets its turn.
Metadata probe(const Path& ffprobe, const Path& file) {
    try {
        const Json answer = parseJson(runProcess(ffprobe, probeArguments(file), readingLimit));
        const Json& format = member(answer, "format");
        return {.recorded = probedDate(format, member(answer, "streams")),
                .duration = probedDuration(format),
                .model = probedModel(format)};
    } catch (const std::runtime_error&) {
        return {};
    }
}

Metadata readMetadata(const Path& file, const std::optional<Path>& ffprobe) {
    // A photo that its reader understands is finished here, without a duration and without
    // starting a process.
    if (hasExtension(file, photoExtensions))
        if (const auto photo = photoProperties(file))
            return {.recorded = parseMediaDate(photo->captureDate), .model = photo->model};

    // FFprobe has the last word, so the container is opened only for what it leaves unsaid.
    Metadata found = ffprobe ? probe(*ffprobe, file) : Metadata();
    if (!found.recorded || !found.duration) {
        const ContainerProperties container = containerProperties(file, readingLimit);
        // Only gaps are filled. A date from FFprobe stays even when the container was opened just
        // for the duration.
        found.recorded = found.recorded ? found.recorded : parseMediaDate(container.creationDate);
        found.duration = found.duration.value_or(container.duration);
    }
    return found;
}

} // namespace

std::optional<Time> parseMediaDate(const QString& text) {
    // No text fits both parsers, since one requires a "T" between date and time and the other
    // allows none.
    const auto date = parseInternetDate(text);
    return date ? date : parseLocalDate(text);
}

std::optional<QString> cameraFrom(const QString& text) {
    // The first rule that matches wins. Patterns must be in capitals, because the text is raised
    // to capitals before the search: "Mavic 3" is found by "MAVIC" and gives "Drone".
    static constexpr std::pair<const char*, const char*> rules[] = {
        {"FX3", "FX3"},    {"ILME-FX", "FX3"}, {"ILCE-7RM5", "A7RV"}, {"A7RV", "A7RV"},
        {"A7R V", "A7RV"}, {"DJI", "Drone"},   {"MAVIC", "Drone"},    {"DRONE", "Drone"}};
    const QString upper = text.toUpper();
    for (const auto& [pattern, camera] : rules)
        if (upper.contains(QLatin1String(pattern)))
            return camera;
    return std::nullopt;
}

MediaClip inspectClip(const Path& file, const Path& root, const std::optional<Path>& ffprobe) {
    // This comes first, so that a path that cannot be recorded is refused before any reader is
    // started.
    requireRecordable(file);
    const FileInfo info = fileInfo(file);
    const Metadata metadata = readMetadata(file, ffprobe);
    const auto camera = cameraFrom(metadata.model);
    // `recorded` and `dateSource` must hang on the same test, or a file date would pass for a
    // recorded one. The model outranks the path as a camera hint, so a folder called "FX3" counts
    // only if the model names no known camera.
    return {.url = file,
            .relativePath = pathText(file.lexically_relative(root)),
            .recorded = metadata.recorded.value_or(info.modified),
            .dateSource = metadata.recorded ? recordedMetadataSource : fileDateSource,
            .duration = metadata.duration.value_or(0),
            .bytes = info.bytes,
            .cameraHint = camera ? camera : cameraFrom(pathText(file))};
}

} // namespace velmora
