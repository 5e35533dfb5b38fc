/*
 * Takes the video originals of a project one after another and leaves a proven proxy for each. The
 * run settles preset, camera, tools and originals before it opens the history, which stays locked
 * until the run returns. Each Task digests its original, then either proves the existing proxy
 * against its receipt or encodes a partial file, checks it, publishes it and records a new
 * receipt. A failure leaves by exception, so a result is returned only for a complete run.
 */
#include "proxies/proxy_engine.h"

#include "ingest/locations.h"
#include "ingest/prefs.h"
#include "ingest/verified_copy.h"
#include "platform/file_info.h"
#include "platform/file_operations.h"
#include "platform/labels.h"
#include "platform/uuid.h"
#include "platform/volume.h"
#include "proxies/proxy_history.h"
#include "proxies/proxy_layout.h"
#include "proxies/proxy_media.h"
#include "proxies/proxy_process.h"
#include "proxies/proxy_recipe.h"

namespace velmora {
namespace {

/// The part of one original's progress that the encoder gets; the rest is verification.
constexpr double encoderShare = 0.8;

/// What the originals of one run share.
struct Run {
    // The references are borrowed from ProxyEngine::run and its caller, and must outlive each
    // Task.
    const Path& ffmpeg;
    const std::vector<Path>& toolFolders;
    const ProxyLayout& layout;
    ProxyPreset preset;
    ProxyHistory& history;
    const Cancellation& cancel;
    const ProxyEngine::Progress& progress;
    size_t count;
};

/// The way of one original to its proxy.
class Task {
public:
    Task(const Run& run, const ProxyOriginal& original, size_t index)
        : run_(run), original_(original), name_(fileName(original.url)), index_(index) {}

    void complete(ProxyResult& result) {
        run_.cancel.check();
        report(0, "Checking proxy source " + name_ + " (" + position() + ")");
        examineOriginal();
        // An existing file is never encoded over: it either passes as a recorded proxy or ends the
        // run.
        if (entryExists(destination_)) {
            requireOwnProxy();
            ++result.skipped;
            report(1, "Already verified proxy: " + name_);
        } else {
            generate();
            ++result.generated;
            report(1, "Verified proxy " + position());
        }
        result.destinations.append(receipt_.destination);
    }

private:
    void examineOriginal() {
        // Size and time are read before the digest, so that a change during the hashing shows in
        // requireUnchangedOriginal.
        before_ = fileInfo(original_.url);
        const QString digest = sha256(original_.url, run_.cancel);
        destination_ = run_.layout.destination(original_);
        // outputDigest and generated are filled in by publishAndRecord; the history lookup does
        // not compare them.
        receipt_ = {.source = pathText(original_.resolved),
                    .sourceDigest = digest,
                    .preset = run_.preset,
                    .destination = pathText(destination_)};
    }

    void requireOwnProxy() const {
        // The lookup includes the digest of the original, so an original edited since finds no
        // receipt and its old proxy is refused. Hashing the proxy is the slowest test and comes
        // last.
        const auto recorded = run_.history.outputDigest(receipt_);
        if (fileInfo(destination_).type != FileType::regular || !recorded ||
            sha256(destination_, run_.cancel) != *recorded)
            throw fail("An existing proxy cannot be verified: " + pathText(destination_) +
                       ". It was left untouched. Move that proxy aside before retrying.");
    }

    void generate() {
        const ProxyRecipe recipe(probe(original_.url), run_.preset);
        requireSpace(recipe.spaceNeeded());
        createFolders(destination_.parent_path());
        // Lies in the destination's own folder, so that publishing need not cross file systems.
        const ScopedRemoval partial(destination_.parent_path() / uniqueName(".vlm-proxy-", ".partial.mov"));
        encode(recipe, partial.path());
        verify(recipe, partial.path());
        requireUnchangedOriginal();
        publishAndRecord(partial.path());
    }

    void requireSpace(std::int64_t needed) const {
        // Asks about the project root because the destination's folders may not exist yet. A
        // volume that states no size passes.
        if (const auto space = volumeSpace(run_.layout.root()); space && space->free < needed)
            throw fail("Not enough space for the next proxy (about " + byteLabel(needed) +
                       "). Verified footage is safe.");
    }

    void encode(const ProxyRecipe& recipe, const Path& partial) const {
        const auto reportLine = [&](std::string_view line) {
            // Lines without a share are ignored. A share of 0.5 is reported as 0.4 of this
            // original.
            if (const auto share = recipe.encodedShare(line))
                report(*share * encoderShare, "Making " + folder(run_.preset) + " proxy: " + name_);
        };
        proxyProcess(run_.ffmpeg, recipe.encodeArguments(original_.url, partial), run_.cancel, recipe.encodeTimeLimit(),
                     reportLine);
    }

    void verify(const ProxyRecipe& recipe, const Path& partial) const {
        report(encoderShare, "Verifying proxy: " + name_);
        // Comparing the stated facts is cheap, so it comes before the decoding run.
        if (!recipe.isFaithful(probe(partial)))
            throw fail("The proxy timing, video or audio did not match " + name_ +
                       ". The incomplete proxy was discarded; verified footage is safe.");
        proxyProcess(run_.ffmpeg, ProxyRecipe::decodeArguments(partial), run_.cancel, recipe.decodeTimeLimit());
    }

    void requireUnchangedOriginal() const {
        const FileInfo now = fileInfo(original_.url);
        // Equal size and time do not prove equal content, so the digest has the last word; it is
        // skipped when either already differs.
        if (now.bytes != before_.bytes || now.modified != before_.modified ||
            sha256(original_.url, run_.cancel) != receipt_.sourceDigest)
            throw fail(name_ + " changed while its proxy was being made. The proxy was discarded; review the original "
                               "before retrying.");
    }

    /// The receipt comes last, so that none ever vouches for a proxy that a power cut could still take away.
    void publishAndRecord(const Path& partial) {
        receipt_.outputDigest = sha256(partial, run_.cancel);
        // The last point at which a cancel is heeded. Stopping between publish and record would
        // leave a proxy without a receipt, which requireOwnProxy refuses in the next run.
        run_.cancel.check();
        // The content is to reach the disk before the final name points to it.
        syncFile(partial);
        publish(partial, destination_);
        receipt_.generated = currentTime();
        run_.history.record(receipt_);
    }

    ProxyMediaInfo probe(const Path& movie) const { return probeProxyMedia(movie, run_.cancel, run_.toolFolders); }

    QString position() const { return QString::number(index_ + 1) + " of " + QString::number(run_.count); }

    /// `share` is how much of this original's work is done.
    void report(double share, const QString& text) const {
        // The second of four originals at share 0.8 gives (1 + 0.8) / 4 = 0.45. The count is not
        // zero, as run returns early without originals.
        if (run_.progress)
            run_.progress((static_cast<double>(index_) + share) / static_cast<double>(run_.count), text);
    }

    const Run& run_;
    const ProxyOriginal& original_;
    const QString name_;
    const size_t index_;
    FileInfo before_;
    Path destination_;
    ProxyReceipt receipt_;
};

} // namespace

ProxyResult ProxyEngine::run(const std::vector<Path>& sources, const Path& project, const QString& camera,
                             ProxyPreset preset, const Cancellation& cancel, const Progress& progress) const {
    if (preset == ProxyPreset::off)
        return {};
    cancel.check();
    requireDirectory(project);
    // The camera becomes a folder name in ProxyLayout, so only the known choices are let through.
    if (!cameraChoices().contains(camera))
        throw fail("Choose a valid camera for proxies.");
    const auto ffmpeg = mediaTool("ffmpeg", toolFolders_);
    // ffprobe is looked for here only to report its absence before any work; probeProxyMedia finds
    // it again itself.
    if (!ffmpeg || !mediaTool("ffprobe", toolFolders_))
        throw fail("Verified footage is safe. Install FFmpeg and FFprobe to generate proxies, or choose Proxies: Off.");

    const ProxyLayout layout(project, camera, preset);
    // Checks the whole selection at once, so that one unfit video ends the run before anything is
    // encoded.
    const std::vector<ProxyOriginal> originals = layout.originals(sources);
    if (originals.empty())
        return {};

    ProxyHistory history(historyURL_);
    const Run run{*ffmpeg, toolFolders_, layout, preset, history, cancel, progress, originals.size()};
    ProxyResult result;
    for (size_t index = 0; index < originals.size(); ++index)
        Task(run, originals[index], index).complete(result);
    return result;
}

} // namespace velmora
