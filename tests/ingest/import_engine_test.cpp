/*
 * Runs the import engine end to end on real folders below a temporary root and checks both the
 * copied files and the receipts in the ledger. The fixture supplies a card, a project, a backup
 * folder and a plan that would succeed; the tests then change the plan or the disk and run it.
 * Where a test runs the engine again, the outcome rests on the copies and receipts that earlier
 * runs left behind.
 */
#include "ingest/import_engine.h"
#include "ingest/scan.h"
#include "ingest/verified_copy.h"
#include "platform/json.h"
#include "support/media_files.h"
#include "support/testing.h"

#include <sys/mount.h>

namespace velmora::test {
namespace {

using std::filesystem::create_symlink;
using testing::AllOf;
using testing::Contains;
using testing::ElementsAre;
using testing::Field;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::MatchesRegex;
using testing::Pair;
using testing::SizeIs;
using testing::StartsWith;

auto counts(int copied, int skipped) {
    return AllOf(Field("copied", &ImportResult::copied, copied), Field("skipped", &ImportResult::skipped, skipped));
}

class Import : public testing::Test {
protected:
    Import() {
        createFolders(project);
        createFolders(backup);
    }

    // Runs the plan as it stands at the time of the call and returns the error's text. A run that
    // succeeds gives "(nothing thrown)", which fails the comparison.
    std::string refusal(const ImportEngine::Progress& progress = {}) const {
        return thrownBy([&] { engine.run(plan, {}, progress); });
    }

    std::vector<ImportReceipt> receipts() const { return readImportHistory(ledger); }

    // Members are initialised in the order of declaration: root has to come first, and card before
    // the two files written on it. The constructor body runs after all of them.
    const TempFolder root;
    const Path card = root / "Card";
    const Path project = root / "House";
    const Path backup = root / "Backup";
    const Path ledger = root / "Support/imports.json";
    const Path clip = writeFile(card / "DCIM/A.MP4", "footage");
    const Path sidecar = writeFile(card / "DCIM/A.BIM", "notes");
    const ImportEngine engine{ledger};
    ImportPlan plan{.files = {clip}, .sourceRoot = card, .project = project, .camera = "FX3"};
};

TEST_F(Import, CopiesBacksUpRecordsAndReportsEachFileOnce) {
    // Three entries name two files, as the last one spells the clip again through "..". The
    // sidecar is listed first, yet the clip must be handled before it.
    plan.files = {sidecar, clip, card / "DCIM/../DCIM/A.MP4"};
    plan.backupRoot = backup;
    std::map<QString, double> reached;
    const Time start = currentTime();
    const ImportResult result = engine.run(plan, {}, [&](double done, const QString& line) { reached[line] = done; });

    // The files get equal shares of the progress, whatever their size: with two files that is 0.5
    // each, of which copying takes 0.4 and the backup 0.1. The second copy therefore ends at 0.5 +
    // 0.4 = 0.9.
    EXPECT_THAT(reached, testing::UnorderedElementsAre(
                             Pair("Checking A.MP4 (1 of 2)", 0), Pair("Copying and verifying A.MP4", 0.4),
                             Pair("Backing up A.MP4", 0.5), Pair("Verified 1 of 2 files", 0.5),
                             Pair("Checking A.BIM (2 of 2)", 0.5), Pair("Copying and verifying A.BIM", 0.9),
                             Pair("Backing up A.BIM", 1), Pair("Verified 2 of 2 files", 1)));
    ASSERT_THAT(result, AllOf(counts(2, 0), Field(&ImportResult::backedUp, 2)));
    const Path copy = result.files[0].destination;
    EXPECT_THAT(copy.lexically_relative(project).native(),
                MatchesRegex("Footage/FX3/Card [0-9]{4}-[0-9]{2}-[0-9]{2} [0-9]{6}-[0-9A-F]{6}/DCIM/A.MP4"));
    EXPECT_EQ(result.files[1], (ImportedFile{sidecar, copy.parent_path() / "A.BIM", sha256(sidecar), 5}));
    EXPECT_EQ(readFile(backup / "House/FX3" / toPath(sha256(clip)) / "A.MP4"), "footage");
    ASSERT_THAT(receipts(), SizeIs(2));
    EXPECT_THAT(receipts()[0], testing::FieldsAre(sha256(clip), 7, pathText(copy), "A.MP4", testing::Ge(start)));

    const ImportFileState history(ledger);
    // The second run skips both files but still counts them as backed up. With nothing new to
    // record, it must leave the ledger untouched.
    EXPECT_THAT(engine.run(plan), AllOf(counts(0, 2), Field(&ImportResult::backedUp, 2)));
    EXPECT_EQ(ImportFileState(ledger), history);
}

TEST_F(Import, RefusesABadPlanBeforeWritingAnything) {
    const std::string outside = "A source file points outside the selected card. Choose the original media folder.";
    const std::string separate = "Choose a backup folder separate from the source and project.";
    create_symlink(clip, card / "link.mp4");
    create_symlink(card / "DCIM", root / "Linked");
    createFolders(root / "Caf\xe9");
    // Each entry spoils a sound plan in one way. The folder "Linked" resolves to DCIM inside the
    // card, while root itself contains the card. The file link.mp4 is refused although its target
    // lies on the card.
    const std::pair<std::function<void()>, std::string> cases[] = {
        {[&] { plan.project = root / "Gone"; }, "Folder unavailable: " + (root / "Gone").native()},
        {[&] { plan.project = root / "Linked"; }, "The project and source card must be separate folders."},
        {[&] { plan.project = root.path(); }, "The project and source card must be separate folders."},
        {[&] { plan.project = root / "Caf\xe9"; }, "is not valid text"},
        {[&] { plan.camera = "fx3"; }, "Choose a camera folder."},
        {[&] { plan.files.push_back(writeFile(card / "../B.MP4")); }, outside},
        {[&] { plan.files.push_back(card / "link.mp4"); }, outside},
        {[&] { plan.files.push_back(card / "DCIM"); }, outside},
        {[&] { plan.files.push_back(writeFile(card / "\xff.MP4")); }, "is not valid text"},
        {[&] { plan.backupRoot = root / "Gone"; }, "Folder unavailable: "},
        {[&] { plan.backupRoot = root / "Linked"; }, separate},
        {[&] { plan.backupRoot = project; }, separate},
    };
    for (const ImportPlan sound = plan; const auto& [spoil, sentence] : cases) {
        plan = sound;
        spoil();
        // Taken after spoil(), since some entries write a file themselves. The listing covers the
        // whole root, so a ledger or lock file left by a refused run would show too.
        const auto before = listTree(root.path());
        EXPECT_THAT(refusal(), HasSubstr(sentence));
        EXPECT_EQ(listTree(root.path()), before) << sentence;
    }
}

TEST_F(Import, NoLinkOrNameLeadsACopyOutOfItsFolder) {
    createFolders(root / "Outside");
    plan.flatFolder = "../Outside";
    EXPECT_EQ(refusal(), "Destination escaped the project folder.");

    plan.flatFolder.reset();
    create_symlink(root / "Outside", project / "Footage");
    EXPECT_EQ(refusal(), "The media folder links outside this project. Choose a regular project folder.");

    removeFile(project / "Footage");
    create_symlink(card, root / "Alias");
    // The alias resolves to the clip on the card, but the path as spelled does not begin with
    // sourceRoot.
    plan.files = {root / "Alias/DCIM/A.MP4"};
    EXPECT_EQ(refusal(), "Invalid media path.");

    plan.files = {clip};
    plan.backupRoot = backup;
    create_symlink(root / "Outside", backup / "House");
    EXPECT_EQ(refusal(), "Backup path links outside the selected folder.");
    EXPECT_THAT(listTree(root / "Outside"), IsEmpty());
}

TEST_F(Import, OnlyARecordableRegularFileOffTheCardCountsAsACopy) {
    // None of these may pass for the clip: a link back to the card, a copy in a hidden folder, a
    // copy whose name is not valid text and so cannot go into a receipt, and a file of the same
    // name and length with other content.
    create_symlink(clip, project / "link.mp4");
    writeFile(project / ".hidden/A.MP4", "footage");
    writeFile(project / "\xff.MP4", "footage");
    writeFile(project / "A.MP4", "FOOTAGE");
    // A receipt alone is no proof either: these point to a twin on the card, a link and a file
    // that does not exist.
    for (const Path& place : {writeFile(card / "twin.mp4", "footage"), project / "link.mp4", root / "deleted.mp4"})
        ImportHistory(ledger).record({.digest = sha256(clip), .bytes = 7, .destination = pathText(place)});
    EXPECT_THAT(engine.run(plan), counts(1, 0));
}

TEST_F(Import, TheOriginalSeenThroughASecondMountIsNoCopy) {
    const Path view = project / "View";
    createFolders(view);
    if (!Sandbox::hasPrivateMounts())
        GTEST_SKIP() << "This process may not mount volumes.";
    // The bind mount shows the clip as a regular file with the right content at View/DCIM/A.MP4 in
    // the project. Taken for a copy, it would leave the original as the only one.
    ASSERT_EQ(::mount(card.c_str(), view.c_str(), nullptr, MS_BIND, nullptr), 0);
    EXPECT_THAT(engine.run(plan), counts(1, 0));
    ::umount2(view.c_str(), MNT_DETACH);
}

TEST_F(Import, ASidecarNeedsItsClipInThisProjectUnderItsOwnName) {
    plan.files = {clip, sidecar};
    // The clip is recognised here by its content and gets a receipt, but the sidecar needs a clip
    // of its own stem beside it, and Kitchen.mp4 does not match A.BIM.
    const Path renamed = writeFile(project / "Kitchen.mp4", "footage");
    EXPECT_THAT(refusal(), StartsWith("The companion clip for A.BIM was previously imported elsewhere or renamed."));
    EXPECT_THAT(receipts(), ElementsAre(Field(&ImportReceipt::destination, pathText(renamed))));

    std::filesystem::rename(renamed, project / "A.MP4");
    writeFile(project / "A.BIM", "edited");
    EXPECT_THAT(refusal(), StartsWith("Destination already exists with different content"));
    EXPECT_EQ(readFile(project / "A.BIM"), "edited");

    ImportPlan elsewhere = plan;
    elsewhere.project = backup;
    EXPECT_THAT(thrownBy([&] { engine.run(elsewhere); }), StartsWith("The companion clip for A.BIM"));

    // On its own it is always copied.
    plan.files = {sidecar};
    engine.run(plan);
    EXPECT_THAT(engine.run(plan), counts(1, 0));
}

TEST_F(Import, AFlatFolderNumbersClashingNames) {
    plan.flatFolder = "Raw/Photos";
    plan.files = {writeFile(card / "100/P.1.JPG", "one"), writeFile(card / "101/P.1.JPG", "two")};
    // This name is already taken, so the two from the card get -2 and -3, placed before the last
    // extension.
    writeFile(project / "Raw/Photos/P.1.JPG", "theirs");
    engine.run(plan);
    EXPECT_THAT(listTree(project / "Raw/Photos"), ElementsAre("P.1-2.JPG", "P.1-3.JPG", "P.1.JPG"));
}

TEST_F(Import, ASourceThatChangesAfterItsCopyGetsNoReceipt) {
    // Watches the project tree, not the progress text: once a copy named A.MP4 is there, the
    // source is rewritten with more bytes, so the change falls between copy and receipt.
    const auto recordMore = [&](double, const QString&) {
        if (Matches(Contains(testing::EndsWith("A.MP4")))(listTree(project)))
            writeFile(clip, "footage and more");
    };
    EXPECT_EQ(refusal(recordMore), "A.MP4 changed during the import. Stop recording to this card and retry.");
    EXPECT_THAT(receipts(), IsEmpty());
}

TEST_F(Import, HoldsTheLockUntilItStopsAndThenResumes) {
    plan.files = {clip, writeFile(card / "DCIM/B.MP4", "more")};
    const Cancellation cancel;
    // Called while the outer import holds the lock, so the nested run must be refused each time.
    // Cancelling at the first "Verified" line leaves one receipt; the rerun then skips that file
    // and copies the other.
    const auto intrudeAndStop = [&](double, const QString& line) {
        EXPECT_EQ(refusal(), "Another import is running. Let it finish first.");
        if (line.startsWith("Verified"))
            cancel.cancel();
    };
    EXPECT_THAT(thrownBy([&] { engine.run(plan, cancel, intrudeAndStop); }), StartsWith("Stopped."));
    EXPECT_THAT(receipts(), SizeIs(1));
    EXPECT_THAT(engine.run(plan), counts(1, 1));

    removeFile(root / "Support/import.lock");
    createFolders(root / "Support/import.lock");
    EXPECT_EQ(refusal(), "Cannot open the import lock. Check Application Support permissions.");
}

TEST_F(Import, ADamagedHistoryIsReportedFirstAndLeftAsItIs) {
    // The selection stays empty throughout, which shows the order of the checks: without a ledger
    // the empty selection is refused, with a damaged one the history is reported first.
    plan.files.clear();
    EXPECT_EQ(refusal(), "Select at least one clip to import.");
    for (const char* text : {"", "[", "{}", "[] []", R"([{"digest":"d","bytes":1,"destination":"/a","imported":0}])",
                             R"([{"digest":"d","bytes":"1","destination":"/a","sourceName":"a","imported":0}])"}) {
        writeFile(ledger, text);
        EXPECT_THAT(refusal(), StartsWith("Import history could not be read. Nothing was copied.")) << text;
        EXPECT_EQ(readFile(ledger), text);
    }
    removeFile(ledger);
    // A link with a missing target must not pass for an absent history, or the import would start
    // as if nothing had been recorded.
    create_symlink(root / "Unplugged/imports.json", ledger);
    EXPECT_THAT(refusal(), StartsWith("Import history could not be read."));
}

TEST_F(Import, AppendsToAHistoryFromElsewhereWithoutTouchingItsReceipts) {
    // Holds all but the closing bracket, to serve as a prefix below. The spacing, the unknown key,
    // the escapes and the brackets inside a string and a nested array would expose a ledger that
    // is rewritten or cut at the wrong bracket.
    const std::string old =
        R"([ {"imported":60,"note":[1],"sourceName":"a]","destination":"\/a\u00e9","bytes":1,"digest":"d"} )";
    writeFile(ledger, old + "]\n");
    const ImportResult result = engine.run(plan);
    EXPECT_THAT(readFile(ledger), StartsWith(old));
    EXPECT_THAT(receipts(), ElementsAre(ImportReceipt{"d", 1, "/aé", "a]", fromReferenceSeconds(60)},
                                        Field(&ImportReceipt::destination, result.destinations.first())));
}

TEST_F(Import, OddNamesArriveByteForByteAndAreRecognisedAgain) {
    // The two accented names look alike but differ in bytes, so they must stay two files. The last
    // name is 251 + 4 = 255 bytes, the usual limit on Linux.
    const std::string names[] = {"line\nfeed.jpg", "-rf.jpg",     "100%25 %d.jpg",  "e\u0301.jpg",
                                 "\u00e9.jpg",     "\"\\#?*.jpg", "\ufeffmark.jpg", std::string(251, 'n') + ".jpg"};
    plan.sourceRoot = root / "Odd";
    plan.backupRoot = backup;
    for (const std::string& name : names)
        writePhoto(plan.sourceRoot / name / name);
    const ScanResult scan = scanMedia(plan.sourceRoot);
    EXPECT_THAT(scan.warnings, IsEmpty());
    plan.files = scan.files;

    const ImportResult result = engine.run(plan);
    EXPECT_THAT(result, counts(std::size(names), 0));
    for (const ImportedFile& file : result.files) {
        EXPECT_EQ(file.destination.filename(), file.source.filename());
        EXPECT_EQ(decode<ImportedFile>(parseJson(jsonText(encode(file)))), file);
    }
    // From another project only the history can find them.
    plan.project = root / "Other";
    createFolders(plan.project);
    EXPECT_EQ(engine.run(plan).files, result.files);
}

} // namespace
} // namespace velmora::test
