/*
 * Follows a card from listing its files to grouping its clips into shoots and finding the sidecars
 * that go with them. The scan tests use real files on disk, while grouping and sidecar matching
 * work on made-up paths and times. Problems with single files or subfolders become warnings; an
 * unreadable card or a cancelled scan throws.
 */
#include "ingest/prefs.h"
#include "ingest/scan.h"
#include "ingest/sidecars.h"
#include "support/media_files.h"
#include "support/testing.h"
#include "support/unreadable.h"

namespace velmora::test {
namespace {

using namespace std::chrono_literals;
using testing::ElementsAre;
using testing::SizeIs;

constexpr Time midnight = std::chrono::sys_days(2024y / 5 / 1);

// Times count from one fixed midnight, so 24h and more fall on the next day. The duration is in
// seconds.
MediaClip clipAt(const std::string& name, std::chrono::seconds start, double duration = 0) {
    return {.url = "/Card/" + name, .recorded = midnight + start, .duration = duration};
}

TEST(Scan, ListsWhatItSeesAndWarnsOfWhatItCannotUse) {
    const TempFolder card;
    const Path first = writePhoto(card / "DCIM/A.JPG", {.captured = "2024:05:01 10:00:00"});
    const Path notText = writePhoto(card / "DCIM/B\xff.JPG");
    const Path second = writePhoto(card / "DCIM/Take.app/C.jpg", {.captured = "2024:05:01 10:20:00"});
    const Path thumbnail = writePhoto(card / "M4ROOT/Thmbnl/T.JPG");
    const Path notes = writeFile(card / "notes.txt");
    writePhoto(card / "DCIM/._A.JPG");
    std::filesystem::create_symlink(first, card / "link.jpg");
    // The two dated photos are 20 minutes apart, so a gap of 15 minutes gives two groups.
    Prefs::store().set("shootGapMinutes", 15.0);

    QStringList lines;
    const ScanResult scan = scanMedia(card.path(), {}, [&](const QString& line) { lines.append(line); });
    // The number repeats because B could not be inspected and does not count. Its invalid byte is
    // shown as the replacement character.
    EXPECT_THAT(lines, ElementsAre("Reading 1: A.JPG", "Reading 2: B\ufffd.JPG", "Reading 2: C.jpg"));
    EXPECT_THAT(scan.warnings, ElementsAre("Could not inspect B\ufffd.JPG"));
    // The "._" file and the link are left out altogether. The thumbnail and the notes are listed
    // as files but not as media.
    EXPECT_THAT(scan.files, ElementsAre(first, notText, second, thumbnail, notes));
    EXPECT_THAT(scan.groups, SizeIs(2));
    EXPECT_THAT(listMedia(card.path()).media, ElementsAre(first, notText, second));
}

TEST(Scan, ReportsAFolderThatCannotBeRead) {
    const TempFolder card;
    writePhoto(card / "A.JPG");
    writePhoto(card / "Locked/B.JPG");
    const Path locked = card / "Locked";
    const Unreadable lock(locked);

    const ScanResult scan = scanMedia(card.path());
    EXPECT_THAT(scan.warnings, ElementsAre("Could not read Locked"));
    EXPECT_THAT(scan.groups, SizeIs(1));
    EXPECT_THAT(listMedia(card.path()).unreadable, ElementsAre(locked));
    // Here the unreadable folder is the one being scanned, so it is an error and not a warning.
    EXPECT_EQ(thrownBy([&] { scanMedia(locked); }),
              "Cannot read this card. Check its connection and access permissions.");
}

TEST(Scan, StopsAtTheNextEntry) {
    const TempFolder card;
    writePhoto(card / "A.JPG");
    writeFile(card / "notes.txt");
    const Cancellation cancel;
    EXPECT_THAT(thrownBy([&] { scanMedia(card.path(), cancel, [&](const QString&) { cancel.cancel(); }); }),
                testing::StartsWith("Stopped."));
}

TEST(GroupClips, SplitsAtTheGapAndAtMidnightCountingFromTheLatestEnd) {
    // The gap is 60 minutes from the latest end so far. A clip that ends at 10:01:00 keeps one
    // starting at 11:00:59 but not one at 11:01:00. With 7200 seconds, A lasts until 12:00, so C
    // at 12:30 still joins although B ended long before. Midnight splits a shoot unless a clip
    // runs across it. Equal times are ordered by name.
    const std::pair<std::vector<MediaClip>, std::string> cases[] = {
        {{}, ""},
        {{clipAt("B", 10h), clipAt("C", 9h + 30min), clipAt("A", 10h)}, "CAB|"},
        {{clipAt("A", 10h, 60), clipAt("B", 11h + 59s)}, "AB|"},
        {{clipAt("A", 10h, 60), clipAt("B", 11h + 60s)}, "A|B|"},
        {{clipAt("A", 10h, 7200), clipAt("B", 10h + 1min), clipAt("C", 12h + 30min)}, "ABC|"},
        {{clipAt("A", 23h + 50min), clipAt("B", 24h + 10min)}, "A|B|"},
        {{clipAt("A", 23h + 30min, 2400), clipAt("B", 24h + 20min)}, "AB|"},
    };
    for (const auto& [clips, expected] : cases) {
        std::string shoots;
        for (const ShootGroup& shoot : groupClips(clips)) {
            for (const MediaClip& clip : shoot.clips)
                shoots += clip.url.filename();
            shoots += '|';
        }
        EXPECT_EQ(shoots, expected);
    }
}

TEST(GroupClips, TheOpeningClipNamesTheCameraIfItIsAChoice) {
    // The hint "FX3" differs in case from "fx3" and so is no choice; the first camera is used. B's
    // valid hint does not help, as A opens that shoot.
    Prefs::store().set("cameraFolders", QString("Main, fx3, Drone"));
    std::vector clips{clipAt("A", 1h), clipAt("B", 1h), clipAt("C", 5h)};
    clips[0].cameraHint = "FX3";
    clips[1].cameraHint = clips[2].cameraHint = "Drone";
    EXPECT_THAT(groupClips(clips),
                ElementsAre(testing::Field(&ShootGroup::camera, "Main"), testing::Field(&ShootGroup::camera, "Drone")));
}

TEST(Sidecars, BelongToTheBestMediaFileOfTheirStemInTheirFolder) {
    // Stems match without regard to case, and an ending such as M01 may be dropped, but the folder
    // must match exactly. Among candidates MP4 beats LRV, which serves only when nothing better is
    // there; between two MP4 files the one with the shortened stem wins.
    const std::tuple<Path, std::vector<Path>, std::optional<Path>> cases[] = {
        {"/C/É1M01.XML", {"/C/é1.mp4"}, "/C/é1.mp4"},
        {"/C/C1M01.XML", {"/D/C1.MP4", "/c/C1.MP4", "/C/C1M01.SRT", "/C/C1.TXT"}, {}},
        {"/C/CLIP.THM", {"/C/CLIP.LRV", "/C/CLIP.WAV", "/C/CLIP.MP4"}, "/C/CLIP.MP4"},
        {"/C/CLIP.THM", {"/C/CLIP.LRV"}, "/C/CLIP.LRV"},
        {"/C/C1M01.XML", {"/C/C1M01.MP4", "/C/C1.MP4"}, "/C/C1.MP4"},
        {"/C/C1M01.XML", {"/C/C1M01.MP4", "/C/C1.LRV"}, "/C/C1M01.MP4"},
    };
    for (const auto& [sidecar, among, primary] : cases)
        EXPECT_EQ(sidecarPrimary(sidecar, among), primary) << sidecar << " among " << among.front();
}

TEST(Sidecars, ComeOnlyWithChosenClipsOnceEachInTheOrderOfTheirText) {
    const std::vector<Path> files{"/Card/A/1.MP4", "/Card/A/1.srt", "/Card/A/1.srt",  "/Card/A/1.TXT",
                                  "/Card/A/2.MP4", "/Card/A/2.XML", "/Card/A B/3.MP4"};
    // 2.XML stays out because its clip was not chosen. "A B" comes before "A/" because a space
    // sorts before a slash as text; comparing folder by folder would reverse them.
    EXPECT_THAT(associatedFiles({clipAt("A/1.MP4", 0s), clipAt("A B/3.MP4", 0s), clipAt("A/1.MP4", 0s)}, files),
                ElementsAre("/Card/A B/3.MP4", "/Card/A/1.MP4", "/Card/A/1.srt"));
}

} // namespace
} // namespace velmora::test
