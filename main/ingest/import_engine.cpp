/*
 * Copies the files of a plan into a project, and into a backup if one is set, and records each in
 * a history. The plan is normalised and checked, then handed to an ImportRun, which takes the
 * files one at a time: hash the source, find or make a copy, record it, back it up. Sidecars are
 * handled after the other files, since their place depends on where their clip went. An exception
 * from any step ends the run at that file.
 */
#include "ingest/import_engine.h"

#include "ingest/copy_finder.h"
#include "ingest/import_layout.h"
#include "ingest/locations.h"
#include "ingest/prefs.h"
#include "ingest/sidecars.h"
#include "ingest/verified_copy.h"
#include "platform/durable_names.h"

#include <algorithm>
#include <map>

namespace velmora {
namespace {

/// Of each file's share of the progress. Its backup has the rest.
constexpr double copyShare = 0.8;

// Gives each path one spelling, which the comparisons of paths in the checks and the removal of
// duplicates count on.
ImportPlan withStandardPaths(ImportPlan plan) {
    std::ranges::transform(plan.files, plan.files.begin(), standardized);
    plan.sourceRoot = standardized(plan.sourceRoot);
    plan.project = standardized(plan.project);
    if (plan.backupRoot)
        plan.backupRoot = standardized(*plan.backupRoot);
    return plan;
}

// Throws before anything is copied. The files must be regular ones inside the source, and the
// source, project and backup folders must not overlap.
void checkPlan(const ImportPlan& plan) {
    requireDirectory(plan.sourceRoot);
    requireDirectory(plan.project);
    if (overlapping(plan.project, plan.sourceRoot))
        throw fail("The project and source card must be separate folders.");
    if (!cameraChoices().contains(plan.camera))
        throw fail("Choose a camera folder.");
    requireRecordable(plan.project);
    for (const Path& file : plan.files) {
        if (!contained(file, plan.sourceRoot) || ImportFileState(file).type != FileType::regular)
            throw fail("A source file points outside the selected card. Choose the original media folder.");
        requireRecordable(file);
    }
    if (!plan.backupRoot)
        return;
    requireDirectory(*plan.backupRoot);
    if (overlapping(*plan.backupRoot, plan.sourceRoot) || overlapping(*plan.backupRoot, plan.project))
        throw fail("Choose a backup folder separate from the source and project.");
}

/// Sidecars come last, because each goes where its clip has gone.
std::vector<Path> inProcessingOrder(std::vector<Path> files) {
    // Sorting brings equal paths together, which unique needs to drop repeats. The partition is
    // stable, so both groups stay in path order.
    std::ranges::sort(files, {}, [](const Path& file) -> const std::string& { return file.native(); });
    files.erase(std::unique(files.begin(), files.end()), files.end());
    std::stable_partition(files.begin(), files.end(), std::not_fn(isSidecar));
    return files;
}

/// One pass over the files of a checked plan.
class ImportRun {
public:
    // Keeps references to the plan, history, cancel and progress, which must outlive the run. The
    // order of the members matters: files_ is declared before primaries_, which is built from it.
    ImportRun(const ImportPlan& plan, ImportHistory& history, const Cancellation& cancel,
              const ImportEngine::Progress& progress)
        : plan_(plan),
          files_(inProcessingOrder(plan.files)),
          primaries_(files_),
          layout_(plan),
          history_(history),
          cancel_(cancel),
          progress_(progress),
          finder_(plan.project, plan.sourceRoot, cancel) {}

    ImportResult importAll() && {
        for (const Path& file : files_)
            importFile(file);
        return std::move(result_);
    }

private:
    struct Source {
        Path path;
        ImportFileState state;
        QString digest;
    };

    void importFile(const Path& file) {
        const QString position = QString::number(result_.files.size() + 1) + " of " + QString::number(files_.size());
        cancel_.check();
        report(0, "Checking " + fileName(file) + " (" + position + ")");
        // The braces evaluate left to right, so the state is taken before the content is read.
        // record compares against it later, so a change of state during the hashing or copying is
        // noticed.
        const Source source{file, sourceState(file), sha256(file, cancel_)};

        const Path copy = findOrMakeCopy(source);
        // Also noted when the copy was found rather than made, because the clip's sidecars need
        // its place either way.
        if (!isSidecar(file))
            clipCopies_.emplace(file, copy);
        record(source, copy);
        if (plan_.backupRoot)
            backUp(source, *plan_.backupRoot);

        // Comes before the file joins the result. With two of four done it gives (2 + 1) / 4 =
        // 0.75; after the push_back it would count the file twice.
        report(1, "Verified " + position + " files");
        result_.destinations.append(pathText(copy));
        result_.files.push_back({file, copy, source.digest, source.state.bytes});
    }

    Path findOrMakeCopy(const Source& source) {
        const std::optional<Path> besideClip = placeBesideClip(source.path);
        if (auto found = findCopy(source, besideClip)) {
            ++result_.skipped;
            return *found;
        }
        Path destination = layout_.destination(source.path, besideClip);
        copyInto(plan_.project, source, destination,
                 [&](double done) { report(copyShare * done, "Copying and verifying " + fileName(source.path)); });
        // Lets a later source with the same content find this copy in the same run.
        finder_.add(destination, source.digest);
        ++result_.copied;
        return destination;
    }

    /// None but for a sidecar whose clip is part of this run.
    std::optional<Path> placeBesideClip(const Path& file) const {
        // The lookup relies on clips coming first: importFile enters each one before any sidecar
        // is reached.
        const Path* clip = isSidecar(file) ? primaries_.primaryOf(file) : nullptr;
        return clip ? std::optional(layout_.sidecarPlace(file, *clip, clipCopies_.at(*clip))) : std::nullopt;
    }

    std::optional<Path> findCopy(const Source& source, const std::optional<Path>& besideClip) {
        const auto firstAmong = [&](const std::vector<Path>& candidates) {
            return finder_.firstCopy(candidates, source.path, source.state.bytes, source.digest);
        };
        // A sidecar is of use only beside its clip, so the same content elsewhere does not count.
        if (isSidecar(source.path))
            return besideClip ? firstAmong({*besideClip}) : std::nullopt;
        // The places on record are tried first, then the project's files of equal size, which also
        // finds copies that no receipt names.
        const auto onRecord = firstAmong(history_.placesOf(source.digest, source.state.bytes));
        return onRecord ? onRecord : firstAmong(finder_.filesOfSize(source.state.bytes));
    }

    void copyInto(const Path& root, const Source& source, const Path& destination,
                  const std::function<void(double)>& progress) const {
        // Had its drive gone meanwhile, the folder would be made again on the volume under the mount point.
        requireDirectory(root);
        verifiedCopy(source.path, destination, source.digest, cancel_, progress);
    }

    void record(const Source& source, const Path& copy) {
        // The digest describes the source as it was hashed. If its state differs now, no receipt
        // is written.
        if (ImportFileState(source.path) != source.state)
            throw fail(fileName(source.path) + " changed during the import. Stop recording to this card and retry.");
        // Before the receipt, which must never outlast a power cut that the copy does not.
        names_.secure(copy);
        history_.record({.digest = source.digest,
                         .bytes = source.state.bytes,
                         .destination = pathText(copy),
                         .sourceName = fileName(source.path),
                         .imported = currentTime()});
    }

    void backUp(const Source& source, const Path& backupRoot) {
        const Path place = layout_.backupPlace(backupRoot, source.path, source.digest);
        // An existing backup is accepted once its content hashes to the source's digest, and it
        // counts as backed up without being written again.
        if (!pathExists(place))
            copyInto(backupRoot, source, place, [&](double done) {
                // Covers the last fifth of the file's share: a backup half done gives 0.8 + 0.2 *
                // 0.5 = 0.9.
                report(copyShare + (1 - copyShare) * done, "Backing up " + fileName(source.path));
            });
        else if (sha256OnDisk(place, cancel_) != source.digest)
            throw fail(
                "An existing backup failed verification. Main copy is safe; choose another backup folder and retry.");
        names_.secure(place);
        ++result_.backedUp;
    }

    /// `done` is the fraction of the file in hand.
    void report(double done, const QString& status) const {
        if (progress_)
            progress_((static_cast<double>(result_.files.size()) + done) / static_cast<double>(files_.size()), status);
    }

    const ImportPlan& plan_;
    const std::vector<Path> files_;
    const PrimaryIndex primaries_;
    const ImportLayout layout_;
    ImportHistory& history_;
    const Cancellation& cancel_;
    const ImportEngine::Progress& progress_;
    CopyFinder finder_;
    DurableNames names_;
    /// For each clip so far, the file that holds its content.
    std::map<Path, Path> clipCopies_;
    ImportResult result_;
};

} // namespace

ImportResult ImportEngine::run(const ImportPlan& plan, const Cancellation& cancel, const Progress& progress) const {
    const ImportPlan standardPlan = withStandardPaths(plan);
    checkPlan(standardPlan);
    ImportHistory history(ledgerURL_);
    if (plan.files.empty())
        throw fail("Select at least one clip to import.");
    return ImportRun(standardPlan, history, cancel, progress).importAll();
}

} // namespace velmora
