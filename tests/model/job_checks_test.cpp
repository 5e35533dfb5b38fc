/*
 * Approves a real job, changes one thing on disk or in the job, and checks that running it is then
 * refused with the right sentence. The table test calls validateSources and then
 * prepareQueuedProject, the marker test calls only the second, and the last test sends the queue
 * through a whole batch. The fixture does review and approval in its constructor, so a change made
 * by a test counts as one made after approval.
 */
#include "ingest/projects.h"
#include "model_test.h"

namespace velmora::test {
namespace {

using namespace testing;
using namespace std::chrono_literals;
namespace fs = std::filesystem;

/// An approved job that adds one clip to an existing project, with a backup.
struct Approved : ModelFixture {
    Approved() {
        createFolders(project);
        createFolders(backup);
        // The listing must follow createFolders: the review below names Harbour as an existing
        // project.
        model->refreshProjects();
        model->backupEnabled = true;
        model->backupPath = pathText(backup);
        review({{.clips = {clip}, .name = "Harbour", .existing = true}});
        approveAll();
        // The job is a copy, so cases that edit it leave the model's own queue as it was approved.
        job = jobAt(0);
    }

    const MediaClip clip = addClip("A.MP4");
    const Path project = projects / "Harbour";
    const Path backup = folder / "Backup";
    ImportJob job;
};

/// The old item stays, under another name, so that not even its inode number can come back.
void replaceByCopy(const Path& item) {
    // The path is extended as plain text, so the old item lands beside the new one, on the same
    // volume, where a rename is enough.
    const Path old = item.native() + ".old";
    fs::rename(item, old);
    copyItem(old, item);
    // Set last, because copying writes the item and moves its time. With equal size and time, a
    // clip passes the "changed after review" check and only its identity can give it away.
    setModificationTime(item, fileInfo(old).modified);
}

TEST(JobChecks, RefuseWhatIsNoLongerAsApproved) {
    // The first case changes nothing and shows that the fixture's job passes, so a refusal further
    // down comes from the change. The two time cases mark the precision of the comparison: 999 µs
    // later still counts as the same time, 1 ms earlier does not.
    const std::pair<void (*)(Approved&), const char*> cases[] = {
        {[](Approved&) {}, "(nothing thrown)"},
        {[](Approved& a) { setModificationTime(a.clip.url, shootMorning + 999us); }, "(nothing thrown)"},
        {[](Approved& a) { setModificationTime(a.clip.url, shootMorning - 1ms); }, "A.MP4 changed after review."},
        {[](Approved& a) { ++a.job.files[0].bytes; }, "A.MP4 changed after review."},
        {[](Approved& a) { replaceByCopy(a.clip.url); }, "A.MP4 was replaced after approval."},
        {[](Approved& a) {
             replaceByCopy(a.clip.url);
             // Without a recorded identity there is nothing to compare, so the same replacement
             // passes on size and time.
             a.job.files[0].identity.reset();
         },
         "(nothing thrown)"},
        {[](Approved& a) {
             fs::rename(a.clip.url, a.card / "B.MP4");
             // The link leads to the very bytes that were approved; it is refused for being a
             // link.
             fs::create_symlink(a.card / "B.MP4", a.clip.url);
         },
         "Cannot approve A.MP4."},
        {[](Approved& a) {
             fs::rename(a.card / "DCIM", a.folder / "DCIM");
             // The clip can still be opened under its approved path, but with links resolved it
             // lies outside the card.
             fs::create_symlink(a.folder / "DCIM", a.card / "DCIM");
         },
         "A queued file is outside its approved source."},
        {[](Approved& a) { replaceByCopy(a.card); }, "The approved source folder was replaced."},
        {[](Approved& a) { a.job.sourceVolumeID = "OTHER"; }, "The source drive is different"},
        {[](Approved& a) { a.job.projectsVolumeID = "OTHER"; }, "The projects drive is different"},
        {[](Approved& a) { a.job.projectName = "../Card"; }, "Enter a project name"},
        {[](Approved& a) {
             fs::remove(a.project);
             // The project path now resolves to the backup folder, so originals and backup would
             // end up in one place.
             fs::create_symlink(a.backup, a.project);
         },
         "The approved project must be separate"},
        {[](Approved& a) { a.job = {.projectName = "Harbour", .sourceRoot = a.folder.path()}; },
         "The approved project must be separate"},
        {[](Approved& a) { replaceByCopy(a.project); }, "The destination project was replaced or moved"},
        {[](Approved& a) { fs::remove(a.backup); }, "Folder unavailable"},
        {[](Approved& a) { a.job.backupVolumeID = "OTHER"; }, "Reconnect the approved backup drive"},
        {[](Approved& a) { a.job.backupRoot = a.card / "DCIM"; }, "The backup must be separate"},
        {[](Approved& a) { a.job.backupRoot = a.project; }, "The backup must be separate"},
        {[](Approved& a) { a.job.dependsOn = newUuid(); }, "The project created by the earlier job"},
    };
    for (int number = 0; const auto& [change, sentence] : cases) {
        // A fresh fixture for each case, since the changes rename, remove and replace its folders.
        Approved approved;
        change(approved);
        EXPECT_THAT(thrownBy([&] {
                        // Sources are checked first, so a case about the project or the backup
                        // reaches its sentence only if the sources still pass.
                        approved.job.validateSources();
                        prepareQueuedProject(approved.job, approved.projects);
                    }),
                    StartsWith(sentence))
            << "case " << number++;
    }
}

// The folder exists although the job is meant to create it. That is accepted only if an earlier
// run of this same job made it, which the marker inside has to prove.
TEST(JobChecks, ANewProjectsFolderIsAdoptedOnlyWithThisJobsOwnMarker) {
    Approved approved;
    ImportJob& job = approved.job;
    job.createNew = true;
    const Path marker = approved.project / ownerMarkerName;
    const std::string id = uuidText(job.id).toStdString();
    const auto outcome = [&] { return thrownBy([&] { prepareQueuedProject(job, approved.projects); }); };
    const auto refused = StartsWith("This project already exists and was not created by this queued job.");

    EXPECT_THAT(outcome(), refused);
    // The right id in lower case is refused: the marker's text must match exactly.
    writeFile(marker, uuidText(job.id).toLower().toStdString());
    EXPECT_THAT(outcome(), refused);
    fs::remove(marker);
    // The link leads to the correct id, yet the marker has to be a file of its own inside the
    // project.
    fs::create_symlink(writeFile(approved.folder / "elsewhere", id), marker);
    EXPECT_THAT(outcome(), refused);
    fs::remove(marker);
    writeFile(marker, id);
    EXPECT_EQ(outcome(), "(nothing thrown)");
    // Adopting the folder leaves the marker in place and adds nothing else.
    EXPECT_THAT(listTree(approved.project), ElementsAre(ownerMarkerName));
}

TEST(JobChecks, AProjectThatWasDeletedAndMadeAgainIsRefused) {
    Approved approved;
    // Read before the folder is removed, because the wait below is measured from it.
    const auto born = fileInfo(approved.project).created;
    if (!born)
        GTEST_SKIP() << "The temporary folder's volume keeps no birth times.";
    // The inode number comes back at once, and birth times advance only with the kernel's tick.
    ASSERT_TRUE(waitUntil([&] { return currentTime() > *born + 20ms; }));
    fs::remove(approved.project);
    createFolders(approved.project);

    // Goes through the queue, unlike the tests above, so the refusal has to arrive as the job's
    // message.
    approved.runBatch();
    EXPECT_THAT(approved.jobAt(0).message.toStdString(), StartsWith("The destination project was replaced or moved"));
    EXPECT_THAT(listTree(approved.project), IsEmpty());
}

} // namespace
} // namespace velmora::test
