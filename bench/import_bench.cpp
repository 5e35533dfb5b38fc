/*
 * Sets the import engine against two yardsticks: a few large files against standard tools that
 * copy and check them, and many small files against a loop that only copies and saves the history.
 * Each timed run first drops the card's files from the page cache and writes into fresh folders.
 * The memory figure reads a process-wide peak, which is why the order of the runs matters.
 */
#include "ingest/import_engine.h"
#include "ingest/tools.h"
#include "platform/json.h"
#include "support/sandbox.h"
#include "support/yardstick.h"

#include <sys/resource.h>

#include <algorithm>
#include <random>

namespace velmora::bench {
namespace {

using test::TempFolder;

constexpr size_t mebibyte = 1 << 20;

/// Files of one size, each with content of its own.
class Card {
public:
    Card(int count, size_t bytes) {
        std::string block(64 << 10, '\0');
        std::ranges::generate(block, std::minstd_rand());
        for (int number = 0; number < count; ++number) {
            files_.push_back(root_ / ("C" + std::to_string(number) + ".MP4"));
            File file = File::create(files_.back());
            // A name of its own at the start gives each file another digest, though the rest of
            // the block is shared. It has to be 36 characters long, or the block would change its
            // size.
            block.replace(0, 36, uniqueName(""));
            for (size_t written = 0; written < bytes; written += block.size())
                file.write(block);
            // Only clean pages can be dropped from the cache, so coldFiles depends on this sync.
            file.sync();
        }
    }

    const Path& root() const { return root_.path(); }

    /// As on a card that has just been put in, none of them is cached.
    const std::vector<Path>& coldFiles() const {
        for (const Path& file : files_)
            File::openForReading(file).dropCachedPages();
        return files_;
    }

private:
    TempFolder root_;
    std::vector<Path> files_;
};

double timeImport(const Card& card, const std::string& history = "[]") {
    const TempFolder project;
    const TempFolder support;
    const ImportEngine engine(support / "imports.json");
    writeAtomically(engine.ledgerURL(), history);
    // Built before the clock starts, so that emptying the cache is not timed.
    const ImportPlan plan{
        .files = card.coldFiles(), .sourceRoot = card.root(), .project = project.path(), .camera = "FX3"};
    return secondsOf([&] {
        if (engine.run(plan).copied != std::ssize(plan.files))
            throw std::runtime_error("Not every file was copied.");
    });
}

double timeStandardTools(const Card& card) {
    const auto run = [](const char* tool, const std::vector<std::string>& arguments) {
        runProcess(Path("/usr/bin") / tool, arguments, Seconds(600));
    };
    const TempFolder project;
    const std::vector<Path>& files = card.coldFiles();
    return secondsOf([&] {
        for (const Path& file : files) {
            const Path copy = project / file.filename();
            run("openssl", {"dgst", "-sha256", file});
            // Without this option cp may share the blocks on some file systems and write no data.
            run("cp", {"--reflink=never", file, copy});
            run("sync", {copy});
            // Comes after the sync, so that the second digest reads the copy from the disk and not
            // from memory.
            File::openForReading(copy).dropCachedPages();
            run("openssl", {"dgst", "-sha256", copy});
        }
    });
}

double timeBareLoop(const Card& card, const std::string& history) {
    const TempFolder folder;
    const std::vector<Path>& files = card.coldFiles();
    return secondsOf([&] {
        for (const Path& file : files) {
            copyItem(file, folder / file.filename());
            // The whole history is written anew for each file and renamed over the last one, so
            // the cost per file grows with the receipts.
            File next = File::create(folder / "next");
            next.write(history);
            next.sync();
            next.close();
            std::filesystem::rename(folder / "next", folder / "history");
        }
    });
}

std::string historyOf(int count) {
    std::vector<ImportReceipt> receipts;
    for (int number = 0; number < count; ++number) {
        const QString name = "C" + QString::number(number) + ".MP4";
        // The names C0.MP4 to C499.MP4 also occur on the card of smallFiles, but the sizes here
        // start at 1,000,000 bytes against its 65,536, so no receipt fits a file there.
        receipts.push_back(
            {.digest = QString::number(number).rightJustified(64, '0'),
             .bytes = 1'000'000 + number,
             .destination = "/media/Projects/24 Smith Street/Footage/FX3/Card 2024-05-01 102030-A1B2C3/DCIM/" + name,
             .sourceName = name,
             .imported = currentTime()});
    }
    return jsonText(encode(receipts));
}

double peakMebibytes() {
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024;
}

void largeFiles(Report& report) {
    const Card card(4, 512 * mebibyte);
    // Brings the fixed cost of an import into the peak before the large files run. They may then
    // add 32 MiB, far less than the 512 MiB of one file.
    timeImport(Card(1, mebibyte));
    const double smallPeak = peakMebibytes();
    report.ratio(
        "2 GiB of large files / openssl, cp, sync, openssl", [&] { return timeImport(card); },
        [&] { return timeStandardTools(card); }, 0.9);
    report.figure("peak memory above that of one 1 MiB file", peakMebibytes() - smallPeak, "MiB", 32);
}

void smallFiles(Report& report) {
    const Card card(500, 64 << 10);
    const std::string history = historyOf(20'000);
    report.ratio(
        "500 small files, 20,000 receipts / bare copies and saves", [&] { return timeImport(card, history); },
        [&] { return timeBareLoop(card, history); }, 1.5);
}

} // namespace
} // namespace velmora::bench

int main() {
    const velmora::test::Sandbox sandbox;
    velmora::bench::Report report("Import");
    // First, while the peak of memory is still that of a fresh process.
    velmora::bench::largeFiles(report);
    velmora::bench::smallFiles(report);
    return report.status();
}
