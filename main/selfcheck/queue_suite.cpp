/*
 * Checks what has to hold when an import waits in a queue: the approved card file is unchanged,
 * the stored queue can be read and the project folder is still the same one. A single job is built
 * in checkApproval and carried through the steps, which also change the card file and the project
 * on disk. The file is altered, deleted and written again, and the project is created and then
 * replaced. Each step expects the state that the one before it left, so their order cannot be
 * changed.
 */
#include "ingest/locations.h"
#include "model/stores.h"
#include "selfcheck/self_tests.h"
#include "selfcheck/suite.h"

namespace velmora {
namespace {

constexpr std::string_view footage = "test footage";
constexpr std::string_view garbage = "not-json";

/// The steps share one job and one card file, and run in the order they stand here.
class QueueChecks {
public:
    void run() {
        checkApproval();
        checkRestart();
        checkChangedCard();
        checkUnreadableQueue();
        checkChecklists();
        checkProjectOwnership();
        checkReplacedProject();
        suite_.printSummary();
    }

private:
    void checkApproval() {
        approved_ = ApprovedSource::of(cardFile_);
        approved_.validate();
        // Reached just when validate did not throw, which is the whole of this check.
        suite_.pass("unchanged approved source accepted");

        const MediaClip clip{.url = cardFile_,
                             .relativePath = "C0001.mp4",
                             .recorded = currentTime(),
                             .dateSource = "Test",
                             .duration = 1,
                             .bytes = approved_.bytes,
                             .cameraHint = "FX3"};
        // The project name has to equal the last part of project_, as checkProjectOwnership
        // compares the folder made for this job with that path. There is no destination identity
        // yet, because the project does not exist.
        job_ = {.groupID = newUuid(),
                .created = currentTime(),
                .projectName = "Example",
                .sourceRoot = card_,
                .sourceVolumeID = volumeIdentity(card_),
                .projectsVolumeID = volumeIdentity(projects_),
                .createNew = true,
                .camera = "FX3",
                .clips = {clip},
                .files = {approved_},
                .sortMedia = true,
                .shootKey = "test"};
    }

    void checkRestart() {
        queue_.save({job_});
        std::vector<ImportJob> jobs = queue_.load();
        suite_.check("approved snapshot survives restart", jobs.size() == 1 && jobs[0].projectName == "Example" &&
                                                               !jobs[0].files.empty() &&
                                                               jobs[0].files[0].bytes == approved_.bytes);

        // Saved in the middle of its work, the job must come back paused. That changes the loaded
        // copy alone, and job_ keeps makingProxies for the steps that follow.
        job_.status = JobStatus::makingProxies;
        queue_.save({job_});
        jobs = queue_.load();
        suite_.check("interrupted work restores paused rather than auto-running",
                     !jobs.empty() && jobs[0].status == JobStatus::paused);
    }

    void checkChangedCard() const {
        // The new text has 35 bytes where the approved one had 12, so the size already gives the
        // change away.
        suite_.write(cardFile_, "changed footage with different size");
        suite_.checkRefused("changed source requires review", [&] { approved_.validate(); });

        // The job holds its own copy of the approved source, so this tests the same file by way of
        // the job. The file stays missing until checkProjectOwnership writes it again.
        removeFile(cardFile_);
        suite_.checkRefused("missing card file stops work", [&] { job_.validateSources(); });
    }

    void checkUnreadableQueue() const {
        suite_.write(queue_.url, garbage);
        suite_.checkRefused("corrupt queue refuses reset", [&] { queue_.load(); });
        // A load that put an empty queue in place of the unreadable file would lose the waiting
        // jobs, so the bytes are compared after the refusal. queue_ cannot be loaded from here on.
        suite_.check("unreadable queue preserved", readFile(queue_.url) == garbage);
    }

    void checkChecklists() const {
        const ChecklistStore store{suite_.root() / "Support/checklists.json"};
        const std::set<QString> expected{"FX3", "Drone"};
        // Just the expected cameras are stored. The verified set must come back empty, so that
        // expecting a camera is never read as having imported it.
        store.save({{"shoot", {.expected = expected}}});
        const Checklists loaded = store.load();
        const auto shoot = loaded.find("shoot");
        suite_.check("expectations persist without falsely marking imported",
                     shoot != loaded.end() && shoot->second.expected == expected && shoot->second.verified.empty());
    }

    void checkProjectOwnership() const {
        suite_.write(cardFile_, footage);
        suite_.makeFolder(projects_ / "Template copy/Footage");
        const Path created = prepareQueuedProject(job_, projects_);
        // A second call with the same job is what happens after a restart. It must return the
        // folder from the first call, and the identities are compared because equal paths would
        // not prove that.
        const Path recovered = prepareQueuedProject(job_, projects_);
        suite_.check("creation checkpoint recovers only its own project after restart",
                     containmentPath(created) == containmentPath(project_) &&
                         containmentPath(recovered) == containmentPath(project_) &&
                         folderIdentity(created) == folderIdentity(recovered));

        // Differs from job_ in its id alone and asks for the same project name, so the refusal has
        // to rest on which job made the folder.
        ImportJob stranger = job_;
        stranger.id = newUuid();
        suite_.checkRefused("new job cannot adopt another job's created project",
                            [&] { prepareQueuedProject(stranger, projects_); });
    }

    void checkReplacedProject() {
        const std::optional<QString> parentIdentity = folderIdentity(project_);
        job_.destinationIdentity = parentIdentity;
        job_.createNew = false;
        // Passes while the original folder is in place, which shows that the refusal below comes
        // from the exchange and not from the job's other values.
        job_.validateDestinations(projects_);
        publish(project_, projects_ / "Moved");
        // A new folder now has the old path, so a comparison of paths would notice nothing. The
        // identity recorded above still belongs to the earlier folder.
        suite_.makeFolder(project_);
        suite_.checkRefused("replaced destination refused", [&] { job_.validateDestinations(projects_); });

        ImportJob dependent = job_;
        // The dependent job has no identity of its own and is given the one its parent worked
        // with. As the folder at that path is now another, the job must not go on in it.
        dependent.destinationIdentity.reset();
        dependent.dependsOn = job_.id;
        suite_.checkRefused("dependent job rejects replaced parent project",
                            [&] { prepareQueuedProject(dependent, projects_, parentIdentity); });
    }

    const selfcheck::Suite suite_{{.fixturePrefix = "VLM-queue-unit-",
                                   .passed = "PASS queue: ",
                                   .failed = "Queue test failed: ",
                                   .notRefused = "Queue test expected refusal: ",
                                   .summary = "ALL 12 QUEUE STORAGE CHECKS PASSED; fixture removed."}};
    // These fields create folders and the card file as they are initialised, so suite_ has to
    // stand first, and card_ before cardFile_.
    const Path card_ = suite_.makeFolder("Card");
    const Path projects_ = suite_.makeFolder("Projects");
    const Path project_ = projects_ / "Example";
    const Path cardFile_ = suite_.write(card_ / "C0001.mp4", footage);
    const QueueStore queue_{suite_.root() / "Support/queue.json"};
    ApprovedSource approved_;
    ImportJob job_;
};

} // namespace

void runQueueTests() {
    QueueChecks().run();
}

} // namespace velmora
