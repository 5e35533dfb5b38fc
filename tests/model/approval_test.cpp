/*
 * Exercises the step from reviewed shoots to queued jobs. Shoots are built with makeShoot, put
 * under review and approved, after which the tests read back the jobs, the locks on the shoots,
 * the status or error text and the saved queue. An approval that is refused must leave no trace,
 * while a granted one decides which job creates a project and which jobs have to wait for it.
 * Photos can split off into a second job bound for the AutoHDR folder.
 */
#include "ingest/projects.h"
#include "model_test.h"

namespace velmora::test {
namespace {

using namespace testing;
using Approval = ModelTest;

TEST_F(Approval, RefusesAllShootsIfItRefusesOne) {
    // Pairs one way to spoil a valid second shoot, or the folders and settings around it, with the
    // opening words of the expected error. The lambdas capture nothing, which is what lets them
    // convert to plain function pointers.
    const std::pair<void (*)(ModelFixture&, ShootGroup&), const char*> cases[] = {
        {[](ModelFixture&, ShootGroup& s) { s.clips[0].included = false; }, "Choose at least one clip"},
        {[](ModelFixture&, ShootGroup& s) { s.name = "a/b"; }, "Enter a project name"},
        {[](ModelFixture&, ShootGroup& s) { s.existing = true; }, "Choose an existing project for Second."},
        {[](ModelFixture& f, ShootGroup&) { createFolders(f.projects / "Second"); }, "“Second” already exists."},
        {[](ModelFixture& f, ShootGroup&) { std::filesystem::remove_all(templateURL(f.projects)); }, "No template"},
        {[](ModelFixture& f, ShootGroup&) { std::filesystem::remove_all(f.projects); }, "Folder unavailable"},
        {[](ModelFixture& f, ShootGroup&) { f.model->backupEnabled = true; }, "Choose a backup folder"},
        {[](ModelFixture&, ShootGroup& s) { s.autoHDR = true; }, "The AutoHDR folder isn't available: /"},
        {[](ModelFixture&, ShootGroup& s) { removeFile(s.clips[0].url); }, "Could not inspect"},
        {[](ModelFixture& f, ShootGroup& s) { s.clips[0].url = writeFile(f.folder / "B.JPG"); },
         "A queued file is outside"},
    };
    for (const auto& [spoil, sentence] : cases) {
        SCOPED_TRACE(sentence);
        ModelFixture fixture;
        ShootGroup second = fixture.makeShoot("Second", {"B.JPG"});
        // The spoiling has to come before the review, because review gets a copy of the shoot and
        // would not see a later change.
        spoil(fixture, second);
        fixture.review({fixture.makeShoot("First", {"A.MP4"}), second});

        EXPECT_FALSE(fixture.approveAll());
        EXPECT_THAT(fixture.model->error->value_or("").toStdString(), StartsWith(sentence));
        // The first shoot is valid by itself, so an empty job list, an unlocked first shoot and no
        // queue file together show that nothing was approved halfway.
        EXPECT_THAT(*fixture.model->jobs, IsEmpty());
        EXPECT_FALSE(isLocked(fixture.shootAt(0)));
        EXPECT_FALSE(pathExists(fixture.model->queueStore().url));
    }
}

TEST_F(Approval, OneJobMakesANewProjectAndTheOthersDependOnIt) {
    createFolders(projects / "Old");
    model->refreshProjects();
    // The first three names meet in one project once the spaces around " New " are trimmed. The
    // last name is blank, so that shoot can't be approved.
    std::vector shoots{makeShoot(" New ", {"A.MP4"}), makeShoot("New", {"B.MP4"}), makeShoot("New", {"C.MP4"}),
                       makeShoot("Old", {"D.MP4"}), makeShoot(" ", {"E.MP4"})};
    shoots[2].existing = shoots[3].existing = true;
    review(shoots);

    // An unknown id and a repeated one do no harm: three ids come in and one shoot is approved.
    ASSERT_TRUE(model->approveGroups({shoots[0].id, newUuid(), shoots[0].id}));
    EXPECT_EQ(*model->status, "1 shoot approved. Open the queue to start the batch.");
    EXPECT_EQ(shootAt(0).name, "New");
    EXPECT_FALSE(model->approveGroups({shoots[0].id}));
    model->enqueueAllReviewed();

    const auto plan = [](const ImportJob& job) {
        return std::tuple(job.createNew, job.dependsOn, job.destinationIdentity.has_value());
    };
    // Five shoots give four jobs, because the blank name is passed over here instead of stopping
    // the others.
    ASSERT_EQ(model->jobs->size(), 4);
    EXPECT_THAT(plan(jobAt(0)), FieldsAre(true, std::nullopt, false));
    EXPECT_THAT(plan(jobAt(1)), FieldsAre(false, jobAt(0).id, false));
    EXPECT_THAT(plan(jobAt(2)), FieldsAre(false, jobAt(0).id, false));
    // "Old" was on disk at approval, so its job holds the folder's identity and depends on no
    // other job.
    EXPECT_THAT(plan(jobAt(3)), FieldsAre(false, std::nullopt, true));
    EXPECT_EQ(model->queueStore().load(), *model->jobs);
    EXPECT_TRUE(*model->showQueue);

    model->removeJob(jobAt(0).id);
    EXPECT_EQ(errorLine(), "Another queued shoot uses this job's new project. Remove that later job first.");
    model->jobs.modify([](auto& jobs) { jobs[0].status = jobs[1].status = JobStatus::done; });
    model->clearCompletedJobs();
    // Jobs 0 and 1 are done, yet clearing drops only job 1. Job 0 stays because the third shoot's
    // waiting job still depends on it, and it goes once that job is removed.
    EXPECT_THAT(statuses(), ElementsAre(JobStatus::done, JobStatus::waiting, JobStatus::waiting));
    model->removeJob(jobAt(1).id);
    EXPECT_FALSE(isLocked(shootAt(2)));
    model->clearCompletedJobs();
    EXPECT_THAT(statuses(), ElementsAre(JobStatus::waiting));
}

TEST_F(Approval, PhotosGoToTheEditorsByChoiceElseByTheSettingIfTheFolderIsThere) {
    review({makeShoot("Harbour", {"A.MP4", "P.JPG"}), makeShoot("Video", {"B.MP4"})});
    EXPECT_FALSE(model->photosToEditors(shootAt(0)));
    createFolders(folder / "AutoHDR/SALES");
    EXPECT_TRUE(model->photosToEditors(shootAt(0)));
    EXPECT_FALSE(model->photosToEditors(shootAt(1)));
    Prefs::store().set(Prefs::Key::photosOnByDefault, false);
    EXPECT_FALSE(model->photosToEditors(shootAt(0)));
    // The shoot's own choice outranks the setting that was just turned off.
    model->editShoot(shootAt(0).id, [](ShootGroup& shoot) { shoot.autoHDR = true; });

    model->enqueueCurrent();
    EXPECT_EQ(*model->status, "2 shoots approved. Open the queue to start the batch.");
    EXPECT_THAT(jobAt(0).clips, ElementsAre(shootAt(0).clips[0]));
    EXPECT_THAT(jobAt(1).clips, ElementsAre(shootAt(0).clips[1]));
    // Harbour became two jobs, videos first and photos second, and the shoot points at the later
    // one. The status above counts shoots, not jobs.
    EXPECT_EQ(shootAt(0).queuedJobID, jobAt(1).id);

    runBatch();
    EXPECT_THAT(listTree(model->photoRoot()),
                ElementsAre("Harbour/", "Harbour/01-RAW-Photos/", "Harbour/01-RAW-Photos/P.JPG"));
    EXPECT_EQ(model->checklists->size(), 1);
    EXPECT_TRUE(shootAt(0).imported);
}

TEST(SourceChoices, HoldAudioOnceBeforeTheLastCamera) {
    EXPECT_THAT(expectedSourceChoices(), ElementsAre("FX3", "A7RV", "Drone", "Audio", "Other"));
    // The setting names Audio itself here, so it must not be added a second time.
    Prefs::store().set(Prefs::Key::cameraFolders, QString("FX3, Audio"));
    EXPECT_THAT(expectedSourceChoices(), ElementsAre("FX3", "Audio"));
}

} // namespace
} // namespace velmora::test
