/*
 * Runs scanning, importing and publishing against real exFAT volumes, which the tests mount, fill
 * up and pull out. Each test skips itself first where such volumes cannot be had. Faults are timed
 * through the import's progress callback, which acts when a certain status text arrives. The tests
 * then look at what is left on the volume, and some run the same plan again to see that finished
 * work is recognised.
 */
#include "ingest/import_engine.h"
#include "ingest/scan.h"
#include "ingest/sidecars.h"
#include "ingest/verified_copy.h"
#include "platform/volume.h"
#include "support/exfat_volume.h"
#include "support/media_files.h"
#include "support/testing.h"

namespace velmora::test {
namespace {

using namespace std::chrono_literals;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::SizeIs;

TEST(Exfat, ImportsFromAReadOnlyCardAndWhatIsReportedSurvivesAPulledCable) {
    SKIP_WITHOUT_EXFAT();
    ExfatVolume card("CARD");
    ExfatVolume drive("PROJECTS");
    ExfatVolume backup("BACKUP");
    // The same instant as the movie's creation time, 10:20:30 UTC on 1 May 2024.
    const Time shot(1'714'558'830s);
    writeMovie(card / "PRIVATE/CLIP/C0001.MP4", {.created = "2024-05-01T10:20:30Z", .model = "ILCE-7RM5"});
    writePhoto(card / "DCIM/DSC1.JPG", {.captured = "2024:05:01 10:25:00"});
    ASSERT_TRUE(setModificationTime(writeFile(card / "PRIVATE/CLIP/C0001M01.XML", "<clip/>"), shot));
    card.mount(ExfatVolume::Access::readOnly);
    std::filesystem::create_directory(drive / "House");

    const ScanResult scan = scanMedia(card.path());
    ASSERT_THAT(scan.groups, SizeIs(1));
    EXPECT_EQ(scan.groups[0].first(), shot);
    // Adds the XML file that belongs to the movie, which makes three files with the photo.
    const ImportPlan plan{.files = associatedFiles(scan.groups[0].clips, scan.files),
                          .sourceRoot = card.path(),
                          .project = drive / "House",
                          .camera = scan.groups[0].camera,
                          .backupRoot = backup.path()};
    const ImportResult result = ImportEngine().run(plan);
    EXPECT_EQ(result.copied, 3);

    // Pulled out without a proper unmount and then mounted read-only, so the second run cannot
    // succeed by writing files again. It has to find both copies complete.
    for (ExfatVolume* volume : {&drive, &backup}) {
        volume->pullOut();
        volume->mount(ExfatVolume::Access::readOnly);
    }
    const ImportResult again = ImportEngine().run(plan);
    EXPECT_EQ(again.files, result.files);
    EXPECT_EQ(again.backedUp, 3);
    for (const ImportedFile& file : result.files)
        EXPECT_EQ(readFile(file.destination), readFile(file.source));
    EXPECT_EQ(fileInfo(result.files.back().destination).modified, shot);
}

TEST(Exfat, PublishingRefusesATakenNameInAnyLetterCase) {
    SKIP_WITHOUT_EXFAT();
    const ExfatVolume drive;
    writeFile(drive / "clip.mp4", "theirs");
    createFolders(drive / "Empty");
    writeFile(drive / ".staged/file", "ours");

    EXPECT_THAT(thrownBy([&] { publish(drive / ".staged/file", drive / "CLIP.MP4"); }), HasSubstr("File exists"));
    // A plain rename may replace an empty folder, so this case needs its own check beside that of
    // the file.
    EXPECT_THAT(thrownBy([&] { publish(drive / ".staged", drive / "Empty"); }), HasSubstr("File exists"));
    // The refused attempts left the staged folder intact, so it can still be published whole under
    // a free name.
    publish(drive / ".staged", drive / "Project");
    EXPECT_THAT(listTree(drive.path()), ElementsAre("Empty/", "Project/", "Project/file", "clip.mp4"));
    EXPECT_EQ(readFile(drive / "clip.mp4"), "theirs");
}

TEST(Exfat, IdentitiesLastAcrossARemountElsewhere) {
    SKIP_WITHOUT_EXFAT();
    ExfatVolume card("FX3 A");
    const TempFolder elsewhere;
    // Equal contents and sizes, so those cannot tell the two files apart.
    for (const char* name : {"DCIM/A.MP4", "DCIM/B.MP4"})
        writeFile(card / name, "same");
    card.mount();
    const ImportFileState first(card / "DCIM/A.MP4");
    const ImportFileState second(card / "DCIM/B.MP4");
    const auto top = fileInfo(card.path()).number;
    const auto uuid = volumeUUID(card.path());
    EXPECT_NE(first.inode, second.inode);
    EXPECT_EQ(volumeName(card.path()), "FX3 A");
    ASSERT_TRUE(uuid);

    // The driver numbers files in the order they are asked for.
    const Path slot = card.path();
    card.mountAt(elsewhere.path());
    // Asked for in the opposite order, B before A. Identities built on the driver's numbers would
    // come out swapped.
    EXPECT_EQ(ImportFileState(card / "DCIM/B.MP4"), second);
    EXPECT_EQ(ImportFileState(card / "DCIM/A.MP4"), first);
    EXPECT_EQ(fileInfo(card.path()).number, top);
    EXPECT_EQ(volumeUUID(card.path()), uuid);

    ExfatVolume next;
    // A different volume at the old mount point must show its own UUID, which rules out an answer
    // remembered by path.
    next.mountAt(slot);
    EXPECT_NE(volumeUUID(slot), uuid);
}

TEST(Exfat, AFullDriveIsReportedAndLosesNothing) {
    SKIP_WITHOUT_EXFAT();
    const ExfatVolume drive("PROJECTS", 80);
    const TempFolder card;
    const ImportPlan plan{
        .files = {writeFile(card / "A.MP4", "small"), writeFile(card / "B.MP4", std::string(9 << 20, 'b'))},
        .sourceRoot = card.path(),
        .project = drive / "House",
        .camera = "FX3"};
    createFolders(plan.project);
    const Path filler = writeFile(drive / "filler");
    const auto leaveFree = [&](std::int64_t bytes) {
        // The filler grows by whatever is free beyond the wanted amount: with 78 MiB free and 70
        // wanted, it gains 8. exFAT has no sparse files, so the added length really takes up
        // space.
        std::filesystem::resize_file(filler, fileInfo(filler).bytes + volumeSpace(filler).value().free - bytes);
    };

    // B.MP4 has only 9 MiB and is still refused with 70 free, so the import keeps a large reserve.
    // A.MP4 gets through, and the last run finds it there.
    leaveFree(70 << 20);
    EXPECT_EQ(thrownBy([&] { ImportEngine().run(plan); }),
              "Not enough free space for B.MP4. Free space and retry; verified files are retained.");

    // Somebody else takes the space while the copy runs.
    std::filesystem::resize_file(filler, 0);
    // Acts once the copy of B.MP4 is announced, after the space check has passed. The text must
    // match the status exactly, or the drive is never filled.
    const auto fillUp = [&](double, const QString& status) {
        if (status == "Copying and verifying B.MP4")
            leaveFree(0);
    };
    EXPECT_THAT(thrownBy([&] { ImportEngine().run(plan, {}, fillUp); }), HasSubstr("No space left on device"));
    // Neither a partial B.MP4 nor a temporary file may remain.
    EXPECT_THAT(listTree(plan.project), Not(Contains(testing::AnyOf(HasSubstr(".vlm-"), HasSubstr("B.MP4")))));

    removeFile(filler);
    const ImportResult result = ImportEngine().run(plan);
    // A.MP4 was kept from the earlier runs and is skipped; B.MP4 is copied now.
    EXPECT_EQ(std::pair(result.copied, result.skipped), std::pair(1, 1));
}

TEST(Exfat, ADriveThatGoesBetweenTwoFilesIsNotReplacedByItsMountPoint) {
    SKIP_WITHOUT_EXFAT();
    ExfatVolume drive("PROJECTS");
    const TempFolder card;
    createFolders(drive / "House");
    const ImportPlan plan{.files = {writeFile(card / "A.MP4", "a"), writeFile(card / "B.MP4", "b")},
                          .sourceRoot = card.path(),
                          .project = drive / "House",
                          .camera = "FX3"};
    // Pulls the drive once A.MP4 is verified and before B.MP4 is written.
    const auto pull = [&](double, const QString& status) {
        if (status == "Verified 1 of 2 files")
            drive.pullOut();
    };
    EXPECT_THAT(thrownBy([&] { ImportEngine().run(plan, {}, pull); }), HasSubstr("Folder unavailable"));
    // With the drive gone, its path is an ordinary folder on another disk. Creating the project
    // again there would put B.MP4 in the wrong place, so the folder must stay empty.
    EXPECT_THAT(listTree(drive.path()), IsEmpty());
}

} // namespace
} // namespace velmora::test
