/*
 * Tests the queue and camera checklist files: what is written, what comes back after a relaunch,
 * and what happens when a file is damaged, out of reach or cannot be saved. The damage tests write
 * a broken file, relaunch, try the actions that would normally save, and compare the file byte for
 * byte. Two rules run through them: a file that cannot be read is never replaced, and a change
 * that cannot be saved does not show up in the model.
 */
#include "model_test.h"
#include "platform/json.h"

namespace velmora::test {
namespace {

using namespace testing;
using StateFiles = ModelTest;

TEST_F(StateFiles, KeepEveryFieldOfAJobAndNameItAsOtherReadersExpect) {
    // A space, a hash and a letter outside ASCII, the characters that must be escaped in the
    // stored address.
    const MediaClip clip = addClip("A b#é.MP4");
    // The text values are numbered differently, so two fields swapped on the way to disk or back
    // would not compare equal.
    const ImportJob job{.groupID = newUuid(),
                        .created = shootMorning + std::chrono::microseconds(123456),
                        .projectName = "Harbour",
                        .sourceRoot = card,
                        .sourceVolumeID = "1",
                        .sourceRootIdentity = "2",
                        .projectsVolumeID = "3",
                        .destinationIdentity = "4",
                        .createNew = true,
                        .projectPrepared = true,
                        .dependsOn = newUuid(),
                        .camera = "Drone",
                        .clips = {clip},
                        .files = {ApprovedSource::of(clip.url)},
                        .backupRoot = "/backup",
                        .backupVolumeID = "5",
                        .sortMedia = true,
                        .proxyPreset = ProxyPreset::proResProxy720,
                        .bookingID = "6",
                        .shootKey = "7",
                        .status = JobStatus::failed,
                        .message = "8",
                        .progress = 0.4,
                        .importedFiles = {{.source = clip.url, .destination = "/copy", .digest = "9", .bytes = 10}},
                        .copySummary = "11",
                        .proxyDestinations = {"/proxy"},
                        .autoHDR = true};
    // Has hardly any values set, to show that absent ones survive the round trip as well.
    const ImportJob plain{.sourceRoot = card};
    model->queueStore().save({job, plain});

    EXPECT_THAT(model->queueStore().load(), ElementsAre(job, plain));
    // Read as plain JSON, since a field renamed in both the writing and the reading code would
    // still pass the comparison above.
    const Json file = parseJson(readFile(model->queueStore().url));
    EXPECT_EQ(file["version"], 1);
    EXPECT_EQ(file["jobs"][0]["status"], "failed");
    // The escapes are per UTF-8 byte, so é becomes two of them, %C3%A9.
    EXPECT_THAT(file["jobs"][0]["files"][0]["url"].get<std::string>(), EndsWith("/A%20b%23%C3%A9.MP4"));
    EXPECT_EQ(file["jobs"][0].size() - file["jobs"][1].size(), 9) << "absent values are left out";
}

TEST_F(StateFiles, AnInterruptedJobComesBackPausedAndWaits) {
    model->queueStore().save({{.sourceRoot = card, .status = JobStatus::done, .progress = 0.1},
                              {.sourceRoot = card, .status = JobStatus::importing, .progress = 0.5}});
    // Kept to show at the end that loading turns the job into a paused one in memory only, without
    // writing the file.
    const std::string saved = readFile(model->queueStore().url);
    relaunch();

    EXPECT_THAT(statuses(), ElementsAre(JobStatus::done, JobStatus::paused));
    EXPECT_EQ(jobAt(1).message, "Interrupted previously. Resume to recheck completed files and continue.");
    EXPECT_EQ(*model->status, "Saved queue ready. Review it and resume when the original cards are connected.");
    // The done job counts as whole despite its stored 0.1, and the interrupted one as 0.5: (1 +
    // 0.5) / 2 = 0.75.
    EXPECT_EQ(model->queueProgress(), 0.75);
    EXPECT_FALSE(model->busy());
    EXPECT_EQ(readFile(model->queueStore().url), saved);
}

TEST_F(StateFiles, ADamagedQueueIsReportedAndNeverWrittenOver) {
    review({makeShoot("Harbour", {"A.MP4", "B.MP4"})});
    ASSERT_TRUE(approveAll());
    const Path file = model->queueStore().url;
    const std::string good = readFile(file);
    // Changes single values in a valid document, so what is refused is that value and not broken
    // syntax. Several pointers can be given the same value in one go.
    const auto with = [&](std::initializer_list<std::string> pointers, const Json& value) {
        Json document = parseJson(good);
        for (const std::string& pointer : pointers)
            document[Json::json_pointer(pointer)] = value;
        return jsonText(document);
    };
    const std::string sentence = "The saved queue could not be read. It has been preserved at " + file.native() +
                                 ". Resolve this before approving new imports.";

    // Covers a file that is empty, cut in half, of the wrong top-level type or nested 100,000
    // deep, then single wrong values. The job copied to /jobs/1 repeats an id. In the last case
    // each size is valid alone but the sum overflows, which is why the job has two clips.
    for (const std::string& damaged :
         {std::string(), good.substr(0, good.size() / 2), std::string("[]"), std::string(100'000, '['),
          with({"/version"}, 2), with({"/version"}, "1"), with({"/jobs/0/status"}, "running"),
          with({"/jobs/0/message"}, nullptr), with({"/jobs/0/createNew"}, 1), with({"/jobs/0/id"}, "nobody"),
          with({"/jobs/1"}, parseJson(good)["jobs"][0]), with({"/jobs/0/files/0/bytes"}, -1),
          with({"/jobs/0/files/0/bytes", "/jobs/0/files/1/bytes"}, INT64_MAX)}) {
        // Cut short because one of the texts is 100,000 characters long.
        SCOPED_TRACE(damaged.substr(0, 2000));
        writeFile(file, damaged);
        relaunch();
        EXPECT_EQ(errorLine(), sentence);
        EXPECT_THAT(*model->jobs, IsEmpty());

        // Cleared so that the same sentence further down must come from the refused approval and
        // not from the launch.
        model->error = std::nullopt;
        review({makeShoot("Other", {"C.MP4"})});
        EXPECT_FALSE(approveAll());
        EXPECT_EQ(errorLine(), sentence);
        model->clearCompletedJobs();
        // Compared after both an approval and a clearing were tried, the two calls that would
        // otherwise save the queue.
        EXPECT_EQ(readFile(file), damaged);
    }
}

TEST_F(StateFiles, ADamagedChecklistBlocksApprovalsTheBatchAndItsOwnEdits) {
    review({makeShoot("Harbour", {"A.MP4"})});
    ASSERT_TRUE(approveAll());
    const Path file = model->checklistStore().url;

    // One text is cut off, one lacks its receipts, one has a number where a name belongs, and one
    // is a list instead of an object.
    for (const std::string damaged : {R"({"k":{"expected":["FX3"],"ver)", R"({"k":{"expected":[],"verified":[]}})",
                                      R"({"k":{"expected":[1],"verified":[],"receipts":{}}})", "[]"}) {
        SCOPED_TRACE(damaged);
        writeFile(file, damaged);
        relaunch();
        review({makeShoot("Other", {"B.MP4"})});
        // The first attempt does nothing, so it shows that the relaunch alone reports the damage.
        const std::function<void()> attempts[] = {[] {}, [&] { approveAll(); }, [&] { model->startQueue(); },
                                                  [&] { model->setExpectedSource("FX3", true, shootAt(0)); }};
        for (const auto& attempt : attempts) {
            attempt();
            EXPECT_EQ(errorLine(), "The saved camera checklist could not be read; its file has been preserved.");
            model->error = std::nullopt;
        }
        // Still the one job approved before the damage: none was added and none was started.
        EXPECT_THAT(statuses(), ElementsAre(JobStatus::waiting));
        EXPECT_EQ(readFile(file), damaged);
    }
}

TEST_F(StateFiles, AQueueOnADriveThatIsAwayIsNotAnEmptyQueue) {
    createFolders(ledger.parent_path());
    // The link's target does not exist, so a plain test for the file would answer as if no queue
    // had ever been saved. Treating that as empty would lose the jobs on the absent drive.
    std::filesystem::create_symlink(folder / "away/queue.json", model->queueStore().url);
    relaunch();
    EXPECT_TRUE(model->queueIssue);
}

TEST_F(StateFiles, AFailedSavePublishesNothing) {
    review({makeShoot("Done", {"A.MP4"}), makeShoot("Stopped", {"B.MP4"}), makeShoot("Open", {"C.MP4"})});
    // Only two of the three are approved; the third stays open so that the approval among the
    // edits has something to work on.
    ASSERT_TRUE(model->approveGroups({shootAt(0).id, shootAt(1).id}));
    // Sets the states in memory without running a copy, so that removing, clearing and retrying
    // each find a suitable job.
    model->jobs.modify([](auto& jobs) {
        jobs[0].status = JobStatus::done;
        jobs[1].status = JobStatus::failed;
        jobs[1].importedFiles.push_back({.source = "/a", .destination = "/b"});
    });
    const auto jobs = *model->jobs;
    const auto groups = *model->groups;
    // Put in place only after the approval above has saved, as from here on every save of either
    // file fails.
    const Unwritable queue(model->queueStore().url);
    const Unwritable checklists(model->checklistStore().url);

    const std::pair<const char*, std::function<void()>> edits[] = {
        {"approve", [&] { approveAll(); }},
        {"start", [&] { model->startQueue(); }},
        {"remove", [&] { model->removeJob(jobs[1].id); }},
        {"clear", [&] { model->clearCompletedJobs(); }},
        {"retry", [&] { model->retryWithoutProxies(jobs[1].id); }},
        {"expect", [&] { model->setExpectedSource("Audio", true, groups[2]); }},
    };
    for (const auto& [name, edit] : edits) {
        SCOPED_TRACE(name);
        // Without this, an edit that failed silently would pass on the message of the one before.
        model->error = std::nullopt;
        edit();
        EXPECT_THAT(errorLine(), StartsWith("Could not "));
        // The edits must save first and publish afterwards, or undo completely; a job or shoot
        // changed ahead of the failed save would show here.
        EXPECT_EQ(*model->jobs, jobs);
        EXPECT_EQ(*model->groups, groups);
        EXPECT_THAT(*model->checklists, IsEmpty());
        EXPECT_FALSE(model->busy());
    }
    // The error is still that of the last edit, the camera expectation, so that entry has to stay
    // at the end of the list.
    EXPECT_THAT(errorLine(), StartsWith("Could not save camera expectations: "));
}

} // namespace
} // namespace velmora::test
