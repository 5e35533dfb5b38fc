/*
 * Checks that a copy is published only if it is complete and matches its source, even when
 * something changes midway. Progress callbacks serve as hooks: they cancel, touch the source or
 * overwrite an earlier copy while the operation is under way. The checks work on real files in the
 * suite's folders and judge by what is on disk afterwards.
 */
#include "ingest/verified_copy.h"
#include "platform/folders.h"
#include "selfcheck/core/core_suite.h"

#include <algorithm>
#include <fstream>
#include <tuple>

namespace velmora::selfcheck {
namespace {

/// 2030-01-01, which no file of the fixture carries by itself.
constexpr Time anotherTime(std::chrono::seconds(1'893'456'000));

// Searches by file name alone, so the caller need not know which folder the import chose. The
// first match wins.
std::optional<Path> findBelow(const Path& folder, const Path& name) {
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder))
        if (entry.path().filename() == name)
            return entry.path();
    return std::nullopt;
}

} // namespace

void checkVerifiedCopy(const CoreSuite& suite) {
    const Path large = suite.write(suite.card / "large.bin", std::string(10 << 20, '\x07'));
    const QString digest = sha256(large);
    const Path copy = suite.root() / "PartialTest/large.bin";
    suite.checkRefused("interruption cleans incomplete file", [&] {
        // Local to this attempt, so the retry below does not start out cancelled.
        const Cancellation cancel;
        verifiedCopy(large, copy, digest, cancel, [&](double) { cancel.cancel(); });
    });
    suite.check("partial file never presented as complete", !pathExists(copy));
    // Hidden entries are included, so a leftover under a hidden temporary name would be found too.
    suite.check("owned partial cleaned after cancellation", listFolder(copy.parent_path(), Hidden::include).empty());
    verifiedCopy(large, copy, digest);
    suite.check("retry completes and verifies", sha256(copy) == digest);

    const Path unverified = suite.root() / "bad-check.mov";
    // The source is intact; only the expected digest can cause the refusal.
    suite.checkRefused("checksum mismatch does not publish", [&] { verifiedCopy(suite.clipA, unverified, "wrong"); });
    suite.check("failed verification leaves no final file", !pathExists(unverified));
}

void checkChangedSources(const CoreSuite& suite) {
    const Path grown = suite.write("FreshMetadata/cached.mov", "old");
    // Asked for only to give a cache the chance to remember the old size, 3 bytes, before the file
    // grows to 22.
    std::ignore = fileInfo(grown);
    suite.write(grown, "new longer media bytes");
    const Path grownCopy = suite.root() / "FreshMetadataCopy/copied.mov";
    verifiedCopy(grown, grownCopy, sha256(grown));
    suite.check("verified copy ignores stale URL size cache", readFile(grownCopy) == "new longer media bytes");

    const Path changing = suite.write("FreshMetadata/changing.mov", "unchanged bytes but changed source timestamp");
    const QString digest = sha256(changing);
    std::ignore = fileInfo(changing);
    const Path changingCopy = suite.root() / "FreshMetadataCopy/changing.mov";
    bool mutated = false;
    suite.checkRefused("fresh metadata detects source mutation before publishing", [&] {
        verifiedCopy(changing, changingCopy, digest, {}, [&](double) {
            // Changes the time on the first report only. The bytes stay the same, so the digest
            // still matches and only the timestamp can reveal the change.
            if (!std::exchange(mutated, true))
                setModificationTime(changing, anotherTime);
        });
    });
    // Without the test of `mutated`, a refusal for some other reason, before any progress report,
    // would pass.
    suite.check("metadata mutation leaves no published copy", mutated && !pathExists(changingCopy));
}

void checkChangedCopy(const CoreSuite& suite) {
    constexpr std::string_view content = "identical original media";
    const Path project = suite.newProject("Hash cache regression");
    // Both files have the same bytes, which makes the first copy a candidate to stand in for the
    // second.
    const Path first = suite.write("HashCacheCard/A0001.MP4", content);
    const Path second = suite.write("HashCacheCard/B0001.MP4", content);

    bool tampered = false;
    const auto tamperWithFirstCopy = [&](double, const QString& status) {
        // Acts once, after the first file is verified and before the import is through with the
        // second. It depends on the exact status text; if that changes, `tampered` stays false and
        // the check fails.
        if (tampered || status != "Verified 1 of 2 files")
            return;
        if (const auto copy = findBelow(project, first.filename())) {
            tampered = true;
            // The new content has the old length, so size alone cannot give it away. The temporary
            // stream closes at the end of this statement, before the time is set, so its write
            // cannot replace that time.
            std::ofstream(*copy) << std::string(content.size(), 'x');
            setModificationTime(*copy, anotherTime);
        }
    };
    const ImportResult result = suite.engine.run(
        {.files = {first, second}, .sourceRoot = first.parent_path(), .project = project, .camera = "FX3"}, {},
        tamperWithFirstCopy);
    suite.check("cached candidate digest is invalidated when destination metadata changes",
                tampered && hasCounts(result, 2, 0));

    // Looked up by source, because the check concerns the copy made for the second file, wherever
    // it was placed.
    const auto imported = std::ranges::find(result.files, second, &ImportedFile::source);
    suite.check("a changed prior destination never substitutes for a verified second copy",
                imported != result.files.end() && sha256(imported->destination) == sha256(second));
}

} // namespace velmora::selfcheck
