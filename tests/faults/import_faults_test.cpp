/*
 * Makes system calls of an import fail, or steps in just before or after them, on the native file
 * system and on exFAT. A model of unsynced contents and names follows the calls and tells which
 * files a power cut would spare. One test fails each call of an import in turn and then repeats
 * the import undisturbed. Others let a rival file appear just before a move, or damage the disk
 * underneath the cache.
 */
#include "faults/system_calls.h"
#include "ingest/import_engine.h"
#include "ingest/verified_copy.h"
#include "platform/uuid.h"
#include "support/exfat_volume.h"
#include "support/testing.h"

#include <fstream>
#include <set>

namespace velmora::test {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::IsSubsetOf;
using testing::UnorderedElementsAreArray;

/// Follows the system calls, and knows what a power cut at this moment could take away.
class PowerCut {
public:
    /// For a file that somebody has put below `root` without syncing anything.
    void assumeUnsynced(const Path& file, const Path& root) {
        // The file must lie below `root`, because the walk upwards stops only there. `root` itself
        // counts as durable.
        contents_.insert(file);
        for (Path name = file; name != root; name = name.parent_path())
            names_.insert(name);
    }

    void note(const SystemCall& call) {
        if (call.kind == SystemCall::write) {
            contents_.insert(call.path);
        } else if (call.kind == SystemCall::makeFolder) {
            names_.insert(call.path);
        } else if (call.kind == SystemCall::rename) {
            // A rename may reach the disk before the data does. After a power cut the final name
            // would then stand for an incomplete file.
            EXPECT_FALSE(contents_.contains(call.path)) << call.target << " got its name before its content was synced";
            names_.insert(call.target);
        } else if (call.kind == SystemCall::sync) {
            contents_.erase(call.path);
            // Syncing a folder secures the names directly inside it and no deeper. After House is
            // made and A.MP4 moved into it, syncing House secures the name A.MP4, but House itself
            // needs a sync of its parent.
            std::erase_if(names_, [&](const Path& name) { return name.parent_path() == call.path; });
        }
    }

    // A file survives if its content is synced and no name on the way up to the root is still
    // pending. One unsynced folder loses whatever is below it.
    bool spares(const Path& file) const {
        for (Path name = file; name.has_relative_path(); name = name.parent_path())
            if (names_.contains(name))
                return false;
        return !contents_.contains(file);
    }

private:
    // Files written to since their last sync.
    std::set<Path> contents_;
    // Files and folders whose parent has not been synced since they got their name.
    std::set<Path> names_;
};

/// Hidden files included.
std::vector<Path> filesBelow(const Path& folder) {
    std::vector<Path> files;
    // Folders are listed with a trailing slash, which is how they are told apart here.
    for (const std::string& name : listTree(folder))
        if (!name.ends_with('/'))
            files.push_back(folder / name);
    return files;
}

std::vector<std::string> contentsBelow(const Path& folder) {
    std::vector<std::string> contents;
    std::ranges::transform(filesBelow(folder), std::back_inserter(contents), readFile);
    return contents;
}

/// A clip with its sidecar, and a clip that was copied to the project and the backup by hand.
class SmallImport {
public:
    // The members below are initialised before this body runs, so the plan and its card files
    // already exist. B.MP4 gets a copy under another name in the project and one in the backup, in
    // a folder named by its digest. Neither is synced, so the import has to sync what it merely
    // finds.
    explicit SmallImport(const Path& drive) : drive_(drive / uniqueName("")) {
        const Path byHand = plan_.files.back();
        for (const Path& copy :
             {plan_.project / "By/hand.mp4", backup_ / "House/FX3" / toPath(sha256(byHand)) / byHand.filename()})
            powerCut_.assumeUnsynced(writeFile(copy, readFile(byHand)), drive_.path());
    }

    /// Returns the error that the run ends with, if any.
    std::optional<std::string> run(const Interception::Before& fault = {}) {
        // The fault is asked before a call, and the second function runs after it. Once the ledger
        // has been moved into place, its receipts are visible, so each file they name must already
        // be durable and intact at that moment.
        const Interception interception(fault, [this](const SystemCall& call) {
            powerCut_.note(call);
            if (call.target == engine_.ledgerURL())
                expectTrueReceipts();
        });
        try {
            engine_.run(plan_);
            return std::nullopt;
        } catch (const std::exception& error) {
            return error.what();
        }
    }

    // What holds after a run that failed: files may be missing, but those present have the full
    // content of a card file, and no hidden temporary file is left.
    void expectNothingUnverified() const {
        expectTrueReceipts();
        EXPECT_THAT(contentsBelow(plan_.project), IsSubsetOf(contentsBelow(card_)));
        EXPECT_THAT(contentsBelow(backup_), IsSubsetOf(contentsBelow(card_)));
        EXPECT_THAT(listTree(drive_.path()), Not(Contains(HasSubstr("/."))));
    }

    void expectEverythingOnceAndDurable() const {
        EXPECT_EQ(readImportHistory(engine_.ledgerURL()).size(), plan_.files.size());
        for (const Path& folder : {plan_.project, backup_}) {
            // The comparison counts duplicates, so a second run that copied a file again would
            // fail here.
            EXPECT_THAT(contentsBelow(folder), UnorderedElementsAreArray(contentsBelow(card_)));
            for (const Path& file : filesBelow(folder))
                EXPECT_TRUE(powerCut_.spares(file)) << file;
        }
    }

private:
    // Holds for an empty ledger too, as when a run fails before its first receipt.
    void expectTrueReceipts() const {
        for (const ImportReceipt& receipt : readImportHistory(engine_.ledgerURL())) {
            EXPECT_TRUE(powerCut_.spares(toPath(receipt.destination))) << toPath(receipt.destination);
            EXPECT_EQ(sha256(toPath(receipt.destination)), receipt.digest);
        }
    }

    // The order of these members matters: each is built from those above it, and building the plan
    // writes the files on the card.
    const TempFolder local_;
    const ScopedRemoval drive_;
    const Path card_ = local_ / "Card";
    const Path backup_ = drive_.path() / "Backup";
    const ImportEngine engine_{local_ / "Support/imports.json"};
    const ImportPlan plan_{.files = {writeFile(card_ / "A.MP4", "footage"), writeFile(card_ / "AM01.XML", "<notes/>"),
                                     writeFile(card_ / "B.MP4", "by hand")},
                           .sourceRoot = card_,
                           .project = drive_.path() / "House",
                           .camera = "FX3",
                           .backupRoot = backup_};
    PowerCut powerCut_;
};

enum class Format { native, exfat };

class Drive : public testing::TestWithParam<Format> {
protected:
    void SetUp() override {
        if (GetParam() == Format::native)
            return;
        // Skips the test where exFAT volumes cannot be used, and so has to come before one is
        // made.
        SKIP_WITHOUT_EXFAT();
        exfat_.emplace();
    }

    const Path& drive() const { return exfat_ ? exfat_->path() : folder_.path(); }

private:
    TempFolder folder_;
    std::optional<ExfatVolume> exfat_;
};

INSTANTIATE_TEST_SUITE_P(, Drive, testing::Values(Format::native, Format::exfat),
                         [](const auto& format) { return format.param == Format::native ? "native" : "exFAT"; });

TEST_P(Drive, WhicheverCallFailsNothingIsLostAndASecondRunCompletes) {
    std::set<SystemCall::Kind> failedKinds;
    // `failing` is the index of the call to fail, one further in each round. The loop ends with
    // the first run that has fewer calls than that and so meets no fault, or as soon as an
    // expectation fails.
    for (int failing = 0; !HasFailure(); ++failing) {
        SmallImport small(drive());
        int calls = 0;
        std::optional<SystemCall> failed;
        const auto error = small.run([&](const SystemCall& call) {
            // Returning 0 lets the call through, and an error number makes it fail. With `failing`
            // at 2, the calls numbered 0 and 1 pass, the next gets EIO and later ones pass again.
            if (calls++ != failing)
                return 0;
            failed = call;
            return EIO;
        });
        if (!failed) {
            EXPECT_EQ(error, std::nullopt);
            small.expectEverythingOnceAndDurable();
            break;
        }
        SCOPED_TRACE(testing::Message() << "call " << failing << " of kind " << failed->kind << " on " << failed->path);
        failedKinds.insert(failed->kind);
        // The fault has to reach the caller whichever call it hit, a failed close included.
        EXPECT_THAT(error, testing::Optional(HasSubstr("Input/output error")));
        small.expectNothingUnverified();
        // The same plan on the same drive, this time without a fault, has to complete what the
        // failed run left undone.
        EXPECT_EQ(small.run(), std::nullopt);
        small.expectEverythingOnceAndDurable();
    }
    // Shows that the rounds really covered the five kinds. A set is sorted, so they are listed in
    // the order of the enumeration.
    EXPECT_THAT(failedKinds, ElementsAre(SystemCall::write, SystemCall::sync, SystemCall::close, SystemCall::makeFolder,
                                         SystemCall::rename));
}

TEST_P(Drive, AFileThatAppearsJustBeforeAnyMoveIsKept) {
    const TempFolder card;
    const Path source = writeFile(card / "A.MP4", "ours");
    const Path destination = drive() / "A.MP4";
    // Where the first way of moving is not supported there is a second, and so a later moment.
    for (const int moment : {0, 1}) {
        int moves = 0;
        bool appeared = false;
        const Interception rival([&](const SystemCall& call) {
            // `moves` counts renames only. The rival file is written after the copy has been
            // prepared, in the last moment before the move, when an earlier check for an existing
            // file no longer helps.
            if (call.kind == SystemCall::rename && moves++ == moment && !entryExists(destination))
                appeared = pathExists(writeFile(destination, "theirs"));
            return 0;
        });
        const std::string outcome = thrownBy([&] { verifiedCopy(source, destination, sha256(source)); });
        // The second moment comes only where a second way of moving is tried. Otherwise no rival
        // appears in that round and the copy has to succeed.
        EXPECT_TRUE(appeared || moment > 0);
        EXPECT_THAT(outcome, HasSubstr(appeared ? "File exists" : "(nothing thrown)"));
        EXPECT_THAT(contentsBelow(drive()), ElementsAre(appeared ? "theirs" : "ours"));
        // Clears the way for the next moment, whichever file won.
        removeFile(destination);
    }
}

/// Changes the marked bytes behind the back of every cache.
void damage(const ExfatVolume& volume, std::string_view mark) {
    // Finds the first place in the volume's image that holds the mark and overwrites its
    // beginning. The mark is then broken there, so another call with the same mark hits the next
    // copy.
    const size_t offset = readFile(volume.image()).find(mark);
    ASSERT_NE(offset, std::string::npos);
    std::fstream(volume.image()).seekp(static_cast<std::streamoff>(offset)) << "damage";
}

TEST(DamagedDisk, IsNoticedThoughTheCacheHoldsTheRightBytes) {
    SKIP_WITHOUT_EXFAT();
    const ExfatVolume drive("PROJECTS", 72);
    const TempFolder card;
    // Unique text, so that the search in the image finds this clip's data and no other.
    const std::string mark = uniqueName("");
    const ImportPlan plan{.files = {writeFile(card / "A.MP4", mark + std::string(1 << 16, 'a'))},
                          .sourceRoot = card.path(),
                          .project = drive / "House",
                          .camera = "FX3",
                          .backupRoot = drive / "Backup"};
    createFolders(plan.project);
    createFolders(*plan.backupRoot);
    {
        const Interception failingDisk({}, [&](const SystemCall& call) {
            // The damage has to follow the sync, or writing out the data would repair it. Reading
            // the file first makes sure that the cache holds the right bytes, so a check that read
            // through the cache would pass.
            if (call.kind == SystemCall::sync && call.path.extension() == ".partial") {
                readFile(call.path);
                damage(drive, mark);
            }
        });
        EXPECT_EQ(thrownBy([&] { ImportEngine().run(plan); }),
                  "Verification failed for A.MP4. The original is unchanged. Reconnect the drives and retry.");
        // The failed copy must not stay behind under any name, hidden ones included.
        EXPECT_THAT(filesBelow(drive.path()), IsEmpty());
    }

    // The same goes for a copy and a backup that are only found.
    ImportEngine().run(plan);
    // Fills the cache with the intact bytes of both copies before the disk changes beneath them.
    contentsBelow(drive.path());
    damage(drive, mark);
    // Not a repetition: the first call broke the mark in one copy, so this one reaches the other.
    // Project and backup are now both damaged.
    damage(drive, mark);
    EXPECT_EQ(thrownBy([&] { ImportEngine().run(plan); }),
              "An existing backup failed verification. Main copy is safe; choose another backup folder and retry.");
    // The damaged copy in the project is neither accepted nor overwritten. A new one is made
    // beside it, so there are two files, and the error concerns the backup alone.
    EXPECT_EQ(filesBelow(plan.project).size(), 2U);
}

} // namespace
} // namespace velmora::test
