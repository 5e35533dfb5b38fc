/*
 * Takes an import model through its queue with small synthetic files: approval, a relaunch, the
 * run itself, the evidence left behind, and then two batches with their own ledgers. The
 * relaunched model is given the first model's ledger, so approved jobs must reach it through what
 * was saved. All steps use the same card and projects folder, and what one leaves on disk is there
 * for the next.
 */
#include "model/import_model.h"
#include "selfcheck/self_tests.h"
#include "selfcheck/suite.h"

#include <QDeadlineTimer>
#include <QEventLoop>
#include <QTimer>

#include <algorithm>

namespace velmora {
namespace {

using namespace std::chrono_literals;

// Both the content written to the card and the value the later check for unchanged bytes compares
// against.
constexpr std::string_view cameraFootage = "unique A";
constexpr Time recordingTime = std::chrono::sys_days(2026y / std::chrono::November / 1);

/// The time limit has no message of its own: the next check judges whatever state the model is then in.
void runBatch(ImportModel& model, std::chrono::seconds limit) {
    model.startQueue();
    for (const QDeadlineTimer deadline(limit); model.busy() && !deadline.hasExpired();) {
        // A nested event loop keeps this thread's events and timers going between two looks at
        // busy(); a plain sleep would hold them up.
        QEventLoop pause;
        QTimer::singleShot(50ms, &pause, &QEventLoop::quit);
        pause.exec();
    }
}

bool approveAll(ImportModel& model) {
    // The ids are gathered first, so approving cannot disturb the loop over the groups.
    std::vector<Uuid> ids;
    for (const ShootGroup& group : *model.groups)
        ids.push_back(group.id);
    return model.approveGroups(ids, false);
}

/// The steps share one card and one projects folder, and run in the order they stand here.
class BatchChecks {
public:
    // The members are initialised before this body runs, so the card's files already exist by
    // then.
    BatchChecks() { suite_.makeFolder(projects_ / "Template copy/Footage"); }

    void run() const {
        ImportModel first(projects_, ledger("Support"));
        checkApproval(first);
        ImportModel relaunched(projects_, first.ledger);
        checkBatch(relaunched);
        // The shoot is taken from the first model, which therefore has to stay alive beside the
        // relaunched one.
        checkEvidence(relaunched, first.groups->front());
        checkNamedShootsOnly();
        // Has to come last: it rewrites the camera file, whose original bytes checkEvidence
        // compares.
        checkFailingBatch();
        suite_.printSummary();
    }

private:
    void checkApproval(ImportModel& model) const {
        // The first and third groups share the name "Property A", so the third job should join the
        // first one's project rather than create its own. The sidecar is listed as a file but
        // belongs to no group's clips.
        review(model, {camera_.url, drone_.url, recorder_.url, sidecar_},
               {{.clips = {camera_}, .name = "Property A", .camera = "FX3"},
                {.clips = {drone_}, .name = "Property B", .camera = "Drone"},
                {.clips = {recorder_}, .name = "Property A", .camera = "Other"}});
        model.selectedID = model.groups->front().id;
        for (const char* source : {"FX3", "Drone", "Audio"})
            model.setExpectedSource(source, true, model.groups->front());

        suite_.check("whole batch approved without copying", approveAll(model));
        suite_.check("approval does not create a real project", !pathExists(projects_ / "Property A"));
        const std::vector<ImportJob>& jobs = *model.jobs;
        // The size is tested first, as it guards the index into the list.
        suite_.check("later card uses project created by earlier approved job",
                     jobs.size() == 3 && jobs[2].dependsOn == jobs[0].id && !jobs[2].createNew);
    }

    void checkBatch(ImportModel& model) const {
        suite_.check("relaunch retains approved queue without auto-start",
                     model.jobs->size() == 3 && !*model.queueRunning);

        runBatch(model, 30s);
        const std::vector<ImportJob>& jobs = *model.jobs;
        const auto isDone = [](const ImportJob& job) { return job.status == JobStatus::done; };
        suite_.check("sequential batch finishes all shoots: " + model.error->value_or(QString()),
                     !model.busy() && std::ranges::all_of(jobs, isDone));
        // The first job's two files are the clip and its sidecar, although only the clip was in
        // the group. The recording is expected in an audio folder named after its camera, "Other".
        suite_.check("sidecars and mixed-media routing remain correct through queue",
                     jobs.size() == 3 && jobs[0].importedFiles.size() == 2 && !jobs[2].importedFiles.empty() &&
                         pathText(jobs[2].importedFiles[0].destination).contains("Audio/Location/Other"));
    }

    void checkEvidence(ImportModel& model, const ShootGroup& shoot) const {
        suite_.check("expected cameras persist across cards and restart",
                     model.expectedSources(shoot) == std::set<QString>{"FX3", "Drone", "Audio"});
        // The drone's clip was imported as well, but for "Property B", so it must not count for
        // this shoot.
        suite_.check("only verified matching-shoot sources tick off; drone remains missing",
                     model.importedSources(shoot) == std::set<QString>{"FX3", "Audio"});
        suite_.check("original bytes unchanged", readFile(camera_.url) == cameraFootage);

        // Counted before clearing, so that the check also proves there were rows to remove.
        const size_t rows = model.jobs->size();
        model.clearCompletedJobs();
        suite_.check("clear completed removes queue rows but keeps checklist evidence",
                     rows == 3 && model.jobs->empty() && !model.checklists->empty());
    }

    void checkNamedShootsOnly() const {
        ImportModel model(projects_, ledger("NamedOnly"));
        // The second name is two spaces, which has to count as unnamed.
        review(model, {camera_.url, drone_.url},
               {{.clips = {camera_}, .name = "Named shoot"}, {.clips = {drone_}, .name = "  "}});
        model.enqueueAllReviewed();
        suite_.check("add all named shoots leaves unnamed groups for review",
                     model.jobs->size() == 1 && model.jobs->front().projectName == "Named shoot" &&
                         !model.groups->at(1).queuedJobID);
    }

    void checkFailingBatch() const {
        ImportModel model(projects_, ledger("Failure"));
        review(model, {camera_.url, drone_.url},
               {{.clips = {camera_}, .name = "Changed source"}, {.clips = {drone_}, .name = "Must wait"}});
        suite_.check("failure batch approved", approveAll(model));

        // The file grows from 8 to 32 bytes after approval, so the queued job no longer matches
        // what was approved.
        suite_.write(camera_.url, "altered A content after approval");
        runBatch(model, 15s);
        const std::vector<ImportJob>& jobs = *model.jobs;
        // The second job's own source is untouched; it must stay waiting merely because the one
        // before it failed.
        suite_.check("first failure stops subsequent jobs",
                     jobs.size() == 2 && jobs[0].status == JobStatus::failed && jobs[1].status == JobStatus::waiting);
        suite_.check("changed-file refusal creates no project",
                     !pathExists(projects_ / "Changed source") && !pathExists(projects_ / "Must wait"));
    }

    /// Leaves the model as a finished scan of the card would.
    void review(ImportModel& model, std::vector<Path> files, std::vector<ShootGroup> groups) const {
        // Setting the fields directly spares the checks a real scan, so the groups are exactly
        // those given.
        model.source = card_;
        model.files = std::move(files);
        model.groups = std::move(groups);
    }

    // A folder of its own for each name keeps the jobs of one model out of another's ledger.
    Path ledger(const Path& folder) const { return suite_.root() / folder / "imports.json"; }

    // Writes the file as well as describing it, so initialising a clip member puts it on the card.
    // The content is plain text, and the duration and recording time are made up; only the byte
    // count is taken from the content.
    MediaClip recordClip(const QString& name, std::string_view content, const QString& camera) const {
        return {.url = suite_.write(card_ / toPath(name), content),
                .relativePath = name,
                .recorded = recordingTime,
                .dateSource = "Synthetic",
                .duration = 1,
                .bytes = std::ssize(content),
                .cameraHint = camera};
    }

    // The order of these members matters: the folders are derived from the suite, and the clips
    // are written into the card folder. The summary's count is fixed text, so adding or removing a
    // check means changing it too.
    const selfcheck::Suite suite_{{.fixturePrefix = "VLM-queue-flow-",
                                   .passed = "PASS batch: ",
                                   .failed = "Queue integration failed: ",
                                   .summary = "ALL 14 BATCH WORKFLOW CHECKS PASSED; fixture removed."}};
    const Path projects_ = suite_.root() / "Projects";
    const Path card_ = suite_.root() / "Card";
    const MediaClip camera_ = recordClip("camera.mp4", cameraFootage, "FX3");
    const MediaClip drone_ = recordClip("drone.mp4", "unique B", "Drone");
    const MediaClip recorder_ = recordClip("recorder.wav", "unique audio", "Other");
    // Named after the clip camera.mp4 with "M01" added, which is what ties it to that clip in the
    // queue check.
    const Path sidecar_ = suite_.write(card_ / "cameraM01.xml", "<meta/>");
};

} // namespace

void runQueueIntegrationTests() {
    BatchChecks().run();
}

} // namespace velmora
