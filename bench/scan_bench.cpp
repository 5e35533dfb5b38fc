#include "ingest/scan.h"
#include "ingest/sidecars.h"
#include "ingest/tools.h"
#include "support/media_files.h"
#include "support/sandbox.h"
#include "support/yardstick.h"

#include <malloc.h>

#include <algorithm>
#include <ctime>
#include <random>

namespace velmora::bench {
namespace {

using test::TempFolder;

/// Fills the folder of `original` with copies, to `count` files in all.
std::vector<Path> multiplied(const Path& original, int count) {
    std::vector<Path> files{original};
    for (int number = 1; number < count; ++number) {
        files.push_back(original.parent_path() / (std::to_string(number) + original.extension().native()));
        std::filesystem::copy(original, files.back());
    }
    return files;
}

double timeScan(const Path& card, size_t clips) {
    return secondsOf([&] {
        const ScanResult scan = scanMedia(card);
        if (scan.groups.at(0).clips.size() != clips || !scan.groups[0].clips[0].cameraHint)
            throw std::runtime_error("The scan has not read every clip.");
    });
}

void clips(Report& report) {
    const TempFolder card;
    const auto files = multiplied(
        test::writeMovie(card / "0.MP4", {.created = "2024-05-01T10:20:30Z", .model = "ILME-FX3", .sound = true}), 100);
    const Path ffprobe = mediaTool("ffprobe").value();
    const std::string entries = "format=duration:format_tags=creation_time,com.apple.quicktime.creationdate,"
                                "com.apple.quicktime.model,model:stream_tags=creation_time";
    const auto probeAll = [&] {
        for (const Path& file : files)
            runProcess(ffprobe, {"-v", "error", "-show_entries", entries, "-of", "json", file});
    };
    report.ratio(
        "100 clips / 100 FFprobe calls", [&] { return timeScan(card.path(), files.size()); },
        [&] { return secondsOf(probeAll); }, 1.15, 3);
}

void photos(Report& report) {
    const TempFolder card;
    const auto files = multiplied(
        test::writePhoto(card / "0.JPG", {.captured = "2024:05:01 10:20:30", .model = "ILCE-7RM5", .size{1600, 1200}}),
        2000);
    const auto readTags = [&] {
        runProcess("/usr/bin/exiftool", {"-fast2", "-DateTimeOriginal", "-Model", card.path()}, Seconds(600));
    };
    report.ratio(
        "2,000 JPEGs / exiftool -fast2", [&] { return timeScan(card.path(), files.size()); },
        [&] { return secondsOf(readTags); }, 0.5);
}

/// Half of the files are clips, in no order, and half their sidecars.
struct Listing {
    explicit Listing(int count) {
        for (int number = 0; number < count / 2; ++number) {
            const std::string stem = "/media/CARD/PRIVATE/M4ROOT/CLIP/C" + std::to_string(100'000 + number);
            files.insert(files.end(), {stem + ".MP4", stem + "M01.XML"});
            clips.push_back(
                {.url = stem + ".MP4", .recorded = addSeconds(Time(), 1.7e9 + number * 90), .duration = 30});
        }
        std::ranges::shuffle(clips, std::minstd_rand());
    }

    std::vector<Path> files;
    std::vector<MediaClip> clips;
};

/// On a busy machine a run shorter than one time slice is never interrupted and a longer one always is, so the wall
/// clock would compare them unfairly.
double processorSecondsOf(const std::function<void()>& work) {
    const std::clock_t start = std::clock();
    work();
    return static_cast<double>(std::clock() - start) / CLOCKS_PER_SEC;
}

double timeGrouping(const Listing& listing) {
    // A scan hands its clips over and keeps the shoots, so neither copying nor freeing them is part of the work.
    std::vector<MediaClip> clips = listing.clips;
    std::vector<ShootGroup> shoots;
    return processorSecondsOf([&] { shoots = groupClips(std::move(clips)); });
}

double timeAssociating(const Listing& listing) {
    std::vector<Path> files;
    return processorSecondsOf([&] { files = associatedFiles(listing.clips, listing.files); });
}

void growth(Report& report) {
    // Left to itself the allocator returns the large run's memory to the kernel each time and keeps the small run's, so
    // that only one of the two would pay for fresh pages.
    ::mallopt(M_TRIM_THRESHOLD, 1 << 30);
    ::mallopt(M_MMAP_THRESHOLD, 32 << 20);
    const Listing large(20'000);
    const Listing small(2'000);
    const auto compare = [&](const std::string& name, double (*time)(const Listing&)) {
        report.ratio(
            name + " on 20,000 files / on 2,000", [&] { return time(large); }, [&] { return time(small); }, 15, 15);
    };
    compare("groupClips", timeGrouping);
    compare("associatedFiles", timeAssociating);
}

} // namespace
} // namespace velmora::bench

int main() {
    const velmora::test::Sandbox sandbox;
    velmora::bench::Report report("Scan");
    velmora::bench::clips(report);
    velmora::bench::photos(report);
    velmora::bench::growth(report);
    return report.status();
}
