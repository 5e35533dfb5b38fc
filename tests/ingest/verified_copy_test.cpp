/*
 * Exercises verifiedCopy on real files: the copy must match the source in bytes and date, be read
 * back from the disk, and leave nothing behind when it fails. Each test writes a source, takes its
 * digest and passes that digest in, so the copy is judged against what the source held before the
 * call. The progress callback doubles as a hook for changing the source in the middle of a copy.
 */
#include "ingest/verified_copy.h"
#include "platform/chunk_reader.h"
#include "platform/mount_table.h"
#include "platform/sha256.h"
#include "support/testing.h"
#include "support/unreadable.h"

#include <sys/resource.h>

#include <fstream>
#include <random>

namespace velmora::test {
namespace {

using namespace std::chrono_literals;
using testing::ElementsAre;
using testing::IsEmpty;

constexpr size_t chunk = ChunkReader::chunkBytes;

// The generator has its default seed, so equal sizes give equal content on each run.
std::string noise(size_t bytes) {
    std::string content(bytes, '\0');
    std::ranges::generate(content, std::minstd_rand());
    return content;
}

/// What this process has so far fetched from disks, as opposed to caches.
std::int64_t bytesFetched() {
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    // Linux counts ru_inblock in units of 512 bytes, whatever the block size of the disk.
    return usage.ru_inblock * 512;
}

// The paths are built from root, so it must stay declared first. Nothing creates Project/Footage
// before the first copy; verifiedCopy has to make the missing folders.
class VerifiedCopy : public testing::Test {
protected:
    const TempFolder root;
    const Path source = root / "Card/A.MP4";
    const Path destination = root / "Project/Footage/A.MP4";
};

TEST_F(VerifiedCopy, CarriesEveryByteAndTheDateWhereverTheChunksEnd) {
    // Nothing, less than a chunk, exactly one chunk, and one byte past two chunks: the places
    // where a read loop can lose or repeat an end.
    for (const size_t bytes : {size_t{0}, size_t{1}, chunk, 2 * chunk + 1}) {
        const std::string content = noise(bytes);
        Sha256 digest;
        digest.add(content);
        const Time shot(1'714'558'830'123'456us);
        ASSERT_TRUE(setModificationTime(writeFile(source, content), shot));

        std::vector<double> reports;
        verifiedCopy(source, destination, digest.finish(), {}, [&](double done) { reports.push_back(done); });
        EXPECT_TRUE(readFile(destination) == content) << bytes;
        EXPECT_EQ(fileInfo(destination).modified, shot);
        EXPECT_THAT(listTree(destination.parent_path()), ElementsAre("A.MP4"));
        // Even an empty file reports at least twice and ends at exactly 1, so progress may not
        // depend on dividing by its size.
        EXPECT_TRUE(reports.size() >= 2 && std::ranges::is_sorted(reports) && reports.back() == 1) << bytes;
        // The next round needs the name free, because a taken destination is refused.
        removeFile(destination);
    }
}

TEST_F(VerifiedCopy, ReadsBackFromTheDisk) {
    const QString digest = sha256(writeFile(source, noise(chunk)));
    const std::int64_t start = bytesFetched();
    verifiedCopy(source, destination, digest);
    const std::int64_t copied = bytesFetched();
    EXPECT_EQ(sha256OnDisk(source), digest);
    // Reads from tmpfs never reach a disk and would count as 0, so only the two comparisons below
    // are skipped there; the digest has been checked already.
    if (mountHolding(root.path())->driver == "tmpfs")
        GTEST_SKIP() << "The temporary folder is not on a disk.";
    EXPECT_GE(copied - start, std::int64_t{chunk});
    EXPECT_GE(bytesFetched() - copied, std::int64_t{chunk});
}

TEST_F(VerifiedCopy, ASourceThatChangesMeanwhileLeavesNothingBehind) {
    const std::string changed =
        "A.MP4 changed during the import. The incomplete copy was discarded; review the source before retrying.";
    const std::string failed =
        "Verification failed for A.MP4. The original is unchanged. Reconnect the drives and retry.";
    const std::string content = noise(3 * chunk);
    const Time shot(1'714'558'830s);
    // The first three alter the content, and the digest mismatch decides the sentence although the
    // date moves too. The fourth moves only the date, by one microsecond. The last puts another
    // file with equal bytes and an equal date in place, so neither of those can give it away.
    const std::pair<std::function<void()>, std::string> cases[] = {
        {[&] { std::ofstream(source, std::ios::app) << "more"; }, failed},
        {[&] { std::filesystem::resize_file(source, 2 * chunk); }, failed},
        {[&] { std::fstream(source).seekp(-5, std::ios::end) << "other"; }, failed},
        {[&] { setModificationTime(source, shot + 1us); }, changed},
        {[&] {
             std::filesystem::rename(writeFile(root / "twin", content), source);
             setModificationTime(source, shot);
         },
         changed},
    };
    for (const auto& [change, sentence] : cases) {
        setModificationTime(writeFile(source, content), shot);
        // Acts on the first report only: the exchange empties pending before the change runs. With
        // three chunks to copy, a change to the third can still be met by the reading.
        const auto changeOnce = [pending = change](double) mutable {
            if (pending)
                std::exchange(pending, {})();
        };
        EXPECT_EQ(thrownBy([&] { verifiedCopy(source, destination, sha256(source), {}, changeOnce); }), sentence);
        EXPECT_THAT(listTree(destination.parent_path()), IsEmpty());
    }
}

TEST_F(VerifiedCopy, RefusesALinkATakenNameAndAFolderItCannotWriteTo) {
    const QString digest = sha256(writeFile(source, "same"));
    std::filesystem::create_symlink(source, root / "link.mp4");
    EXPECT_EQ(thrownBy([&] { verifiedCopy(root / "link.mp4", destination, digest); }),
              "The source is no longer a regular file. Review the card again.");

    // Equal bytes do not help: a taken name is refused whatever it holds.
    writeFile(destination, "same");
    EXPECT_THAT(thrownBy([&] { verifiedCopy(source, destination, digest); }),
                testing::StartsWith("Destination already exists with different content; nothing was overwritten."));

    const Unreadable lock(destination.parent_path());
    // B.MP4 is a free name, so the refusal here comes from the folder and not from the check for
    // an existing destination.
    EXPECT_EQ(thrownBy([&] { verifiedCopy(source, destination.parent_path() / "B.MP4", digest); }),
              "Could not create a temporary copy. Check destination access.");
}

} // namespace
} // namespace velmora::test
