/*
 * Checks how clips are grouped into shoots, how bookings are ranked and how an import spreads
 * files over folders by media kind. For the last, checkSortingByKind writes one mixed card,
 * imports it with sorting on and hands the card and the result to the helpers. These compare
 * folders, repeat the import, look at camera proxies and try a folder that leads out of the
 * project. The import must come before the repeats, because they expect its files in the history
 * of the shared engine. The suite's first import must have run as well, since its destinations are
 * read again here.
 */
#include "bookings/booking.h"
#include "ingest/scan.h"
#include "ingest/sidecars.h"
#include "ingest/verified_copy.h"
#include "platform/json.h"
#include "selfcheck/core/core_suite.h"

#include <algorithm>

namespace velmora::selfcheck {
namespace {

using namespace std::chrono_literals;

// A fixed moment keeps the grouping and the ranking independent of the clock.
constexpr Time baseTime(1'780'000'000s);

/// A card with every kind of file, and the project that it is sorted into.
struct MixedCard {
    // The members are initialised in the order they stand, so the suite comes first, as the others
    // write through it, and the list of files last, as it copies their paths. Creating a MixedCard
    // also creates its project, and a second one would fail on the duplicate name.
    const CoreSuite& suite;
    const Path project = suite.newProject("Smart sort property");
    const Path root = suite.root() / "MixedCard";

    // The media files all share the stem C1000, so just folder and extension tell them apart.
    // Their texts all differ, because equal contents would be skipped as duplicates and upset the
    // expected nine copies.
    const Path video = suite.write(root / "DCIM/Video/C1000.MP4", "smart original video");
    const Path namesake = suite.write(root / "DCIM/Other/C1000.MP4", "smart different original");
    const Path photo = suite.write(root / "DCIM/Photo/C1000.ARW", "smart original photo");
    const Path audio = suite.write(root / "AUDIO/C1000.WAV", "smart original audio");
    const Path subProxy = suite.write(root / "PRIVATE/M4ROOT/SUB/C1000.MP4", "smart folder proxy");
    const Path lrvProxy = suite.write(root / "DCIM/Video/C1000.LRV", "smart lrv proxy");
    // This sidecar lies beside both C1000.MP4 and C1000.LRV, so its stem fits two files and the
    // association has to prefer the original video.
    const Path videoSidecar = suite.write(root / "DCIM/Video/C1000M01.XML", "<smart-original/>");
    const Path photoSidecar = suite.write(root / "DCIM/Photo/C1000.XMP", "<smart-photo/>");
    const Path proxySidecar = suite.write(root / "PRIVATE/M4ROOT/SUB/C1000M01.XML", "<smart-proxy/>");
    const std::vector<Path> files{video,    namesake,     photo,        audio,       subProxy,
                                  lrvProxy, videoSidecar, photoSidecar, proxySidecar};

    // Goes through the suite's shared engine, so whatever one call imports is already known to the
    // next, even when project or camera differ. The source root stays the whole card however few
    // files are chosen, which lets the copies keep their folders below it.
    ImportResult importSorted(std::vector<Path> chosen, const Path& into, const QString& camera = "A7RV") const {
        return suite.engine.run(
            {.files = std::move(chosen), .sourceRoot = root, .project = into, .camera = camera, .sortMedia = true});
    }

    // Describes a file without reading it. The relative path is worked out from the text of the
    // two paths, for example "DCIM/Video/C1000.LRV", and the caller supplies the size.
    MediaClip clip(const Path& file, std::int64_t bytes) const {
        return {.url = file,
                .relativePath = pathText(file.lexically_relative(root)),
                .recorded = baseTime,
                .dateSource = "File date",
                .duration = 1,
                .bytes = bytes};
    }
};

bool includes(const std::vector<Path>& files, const Path& file) {
    return std::ranges::find(files, file) != files.end();
}

// Finds the receipt by its source path, so callers need not know the order of the receipts. A
// missing one throws, because an empty path could make a comparison between two missing files
// succeed.
Path smartDestination(const ImportResult& result, const Path& source) {
    const auto file = std::ranges::find(result.files, source, &ImportedFile::source);
    if (file == result.files.end())
        throw fail("Missing structured imported file");
    return file->destination;
}

// Hashes both files afresh instead of believing the receipt. The byte count is compared with the
// source alone, since equal digests already tie the copy to the same content.
bool isTrueToTheDisk(const ImportedFile& file) {
    return sha256(file.source) == file.digest && sha256(file.destination) == file.digest &&
           std::ssize(readFile(file.source)) == file.bytes;
}

void checkKinds(const CoreSuite& suite, const MixedCard& card) {
    using enum MediaKind;
    suite.check("video, photo and standalone audio kinds are explicit",
                mediaKind(card.video) == video && mediaKind(card.photo) == photo && mediaKind(card.audio) == audio);
    suite.check("SUB path and LRV extension identify camera proxies",
                mediaKind(card.subProxy) == cameraProxy && mediaKind(card.lrvProxy) == cameraProxy);
    // No such files are written here, so the kind has to follow from the path alone. The two
    // folders cover lower case and the plural.
    suite.check("proxy path matching accepts casing and plural",
                mediaKind("/Card/proxy/C0001.MOV") == cameraProxy &&
                    mediaKind("/Card/PROXIES/C0001.MOV") == cameraProxy);
    // Here "proxy" and "720p" appear in the file name and not in a folder, so the file must still
    // count as an original video.
    suite.check("camera proxies are never guessed from filename or resolution",
                mediaKind("/Card/C0001_proxy_720p.MP4") == video);
    // The camera name would climb out of the photo folder if it were joined to the path as it is.
    // The expected result has "Other" in its place.
    suite.check("routing helper cannot inject camera path components",
                importSubfolder(card.photo, "../escape", true) == "Footage/Photos/Other");
}

void checkSortedLayout(const CoreSuite& suite, const MixedCard& card, const ImportResult& sorted) {
    const auto copyOf = [&](const Path& source) { return pathText(smartDestination(sorted, source)); };
    // Compares the folders of the two copies and leaves their names aside, as a sidecar is useful
    // wherever it lies next to its clip.
    const auto together = [&](const Path& sidecar, const Path& clip) {
        return smartDestination(sorted, sidecar).parent_path() == smartDestination(sorted, clip).parent_path();
    };
    suite.check("smart sort copies each selected primary and sidecar with structured receipts",
                hasCounts(sorted, 9, 0) && sorted.files.size() == 9);
    // The text ends after "Card " because the rest of the session folder's name is left open here.
    // The full project path in front also proves that the copy went into the right project.
    suite.check("original video keeps camera folder and dated card session",
                copyOf(card.video).startsWith(pathText(card.project / "Footage/A7RV/Card ")));
    suite.check("photos route into Footage/Photos by camera",
                copyOf(card.photo).contains("/Footage/Photos/A7RV/Card "));
    suite.check("standalone audio routes into Audio/Location by camera",
                copyOf(card.audio).contains("/Audio/Location/A7RV/Card "));
    suite.check("camera proxies route separately from original videos",
                copyOf(card.subProxy).contains("/Footage/Proxies/Camera/A7RV/Card ") &&
                    copyOf(card.lrvProxy).contains("/Footage/Proxies/Camera/A7RV/Card "));
    // Both files are called C1000.MP4. Keeping the card's own folders below the session, here
    // DCIM/Other, is what prevents one copy from meeting the other.
    suite.check("smart sort retains same-name originals and card hierarchy",
                copyOf(card.namesake) != copyOf(card.video) && copyOf(card.namesake).endsWith("DCIM/Other/C1000.MP4"));
    suite.check("Sony XML stays with original when same-stem LRV exists", together(card.videoSidecar, card.video));
    suite.check("photo and proxy sidecars accompany their own primary media",
                together(card.photoSidecar, card.photo) && together(card.proxySidecar, card.subProxy));
    suite.check("structured receipts report verified source, destination, digest and byte count",
                std::ranges::all_of(sorted.files, isTrueToTheDisk));
}

void checkSortedRepeats(const CoreSuite& suite, const MixedCard& card, const ImportResult& sorted) {
    // The same nine files go into the same project, so all of them have to be skipped and still
    // come back with a receipt each.
    const ImportResult repeat = card.importSorted(card.files, card.project);
    suite.check("smart-sort repeat skips every verified file and returns its actual destination",
                hasCounts(repeat, 0, 9) && repeat.files.size() == 9);

    const Path photo = suite.write(card.root / "DCIM/Photo/C1001.ARW", "smart resumed photo");
    const Path sidecar = suite.write(card.root / "DCIM/Photo/C1001.XMP", "<smart-resumed-photo/>");
    // The photo goes in alone first. The retry then skips it and has one file to copy, the XMP,
    // which must join the folder of the earlier session instead of opening a new one.
    const ImportResult earlier = card.importSorted({photo}, card.project);
    const ImportResult retry = card.importSorted({photo, sidecar}, card.project);
    // An empty list gives an empty path, since front() and back() need at least one element.
    // Taking the last receipt for the sidecar relies on the receipts following the order of the
    // chosen files.
    const Path photoFolder = earlier.files.empty() ? Path() : earlier.files.front().destination.parent_path();
    const Path sidecarFolder = retry.files.empty() ? Path() : retry.files.back().destination.parent_path();
    suite.check("smart-sort retry places missing XMP beside the earlier photo",
                hasCounts(retry, 1, 1) && sidecarFolder == photoFolder);

    // Asks for another project and another camera, yet the photo is already known. The receipt
    // must therefore name the copy from the first sorted import.
    const ImportResult elsewhere = card.importSorted({card.photo}, suite.secondProject, "FX3");
    suite.check("smart-sort global duplicate reports existing project without relocating it",
                elsewhere.copied == 0 && !elsewhere.files.empty() &&
                    elsewhere.files.front().destination == smartDestination(sorted, card.photo));
}

void checkCameraProxies(const CoreSuite& suite, const MixedCard& card) {
    // 15 and 20 are the lengths of the texts that MixedCard wrote into these two files.
    const MediaClip proxy = card.clip(card.lrvProxy, 15);
    const MediaClip master = card.clip(card.video, 20);
    // The LRV shares folder and stem with the master, so matching by stem alone would pull it in
    // as a companion file.
    suite.check("LRV remains selectable video media rather than an implicit sidecar",
                proxy.kind() == MediaKind::cameraProxy && proxy.isVideo() &&
                    !includes(associatedFiles({master}, card.files), card.lrvProxy));
    // Tested from both sides: the XML must be left out when the proxy is selected and included
    // when the master is.
    suite.check("shared-stem XML belongs only to the selected master",
                !includes(associatedFiles({proxy}, card.files), card.videoSidecar) &&
                    includes(associatedFiles({master}, card.files), card.videoSidecar));

    const auto opensWithProxy = [](const ShootGroup& shoot) {
        return !shoot.clips.empty() && shoot.clips.front().kind() == MediaKind::cameraProxy;
    };
    // The file gets a folder of its own, so the scan cannot meet the other media that the suite
    // has written.
    suite.write("LRVScan/DCIM/C0001.LRV", "synthetic LRV scan");
    const std::vector<ShootGroup> scanned = scanMedia(suite.root() / "LRVScan").groups;
    suite.check("LRV scanner exposes camera proxy as primary media",
                !scanned.empty() && opensWithProxy(scanned.front()));

    // Goes through encode, JSON text, parsing and decode, as a stored shoot would. The id and
    // sortMedia are not set here, yet the id has to survive the trip and sortMedia has to come
    // back true.
    const ShootGroup shoot{.clips = {proxy}, .queuedJobID = newUuid()};
    const auto restored = decode<ShootGroup>(parseJson(jsonText(encode(shoot))));
    suite.check("shoot and media state round-trip through the persistent queue",
                restored.id == shoot.id && restored.queuedJobID == shoot.queuedJobID && opensWithProxy(restored) &&
                    restored.sortMedia);
}

void checkKindFolders(const CoreSuite& suite, const MixedCard& card) {
    // Uses the destinations that checkFirstImport stored, from a plan whose camera was FX3.
    suite.check("legacy import callers retain their original camera-folder routing",
                std::ranges::all_of(suite.firstResult.destinations,
                                    [](const QString& copy) { return copy.contains("/Footage/FX3/"); }));

    // The link needs a project of its own, as it would redirect the photos of any other import.
    // create_symlink throws if Footage/Photos exists already, so a new project must have a Footage
    // folder without Photos in it. The target lies outside the project.
    const Path project = suite.newProject("Escaping typed folder");
    std::filesystem::create_symlink(suite.backup, project / "Footage/Photos");
    // The text must be new to the engine. A known photo would be skipped with its old destination,
    // and the link would never be tried.
    const Path photo = suite.write(card.root / "DCIM/Photo/escape.ARW", "unique escaping photo");
    suite.checkRefused("typed destination symlink outside project is refused",
                       [&] { card.importSorted({photo}, project); });
}

} // namespace

void checkGroupingAndRanking(const CoreSuite& suite) {
    // Start times are given as offsets from baseTime, and 11 is the length of each of the three
    // texts that checkFirstImport wrote into these clips.
    const auto clip = [](const Path& file, const QString& relativePath, std::chrono::seconds start) {
        return MediaClip{.url = file,
                         .relativePath = relativePath,
                         .recorded = baseTime + start,
                         .dateSource = "Recorded metadata",
                         .duration = 10,
                         .bytes = 11,
                         .cameraHint = "FX3"};
    };
    const MediaClip first = clip(suite.clipA, "A", 0s);
    // The clips are handed over out of order, at 4 h, 0 s and 2 min. Sorted by time, the first two
    // lie close together and the third far off, which gives shoots of two clips and one.
    const auto shoots = groupClips({clip(suite.renamedClipA, "C", 4h), first, clip(suite.clipB, "B", 2min)});
    suite.check("chronological editable grouping",
                shoots.size() == 2 && shoots[0].clips.size() == 2 && shoots[1].clips.size() == 1);
    suite.check("Sony XML sidecar accompanies selected clip",
                includes(associatedFiles({first}, {suite.clipA, suite.sidecarA, suite.clipB}), suite.sidecarA));

    const auto booking = [](const QString& id, const QString& title, Time start) {
        return Booking{.id = id, .title = title, .start = start, .end = start + 1h, .calendar = "Work"};
    };
    // Each booking lasts an hour. The earlier one ended an hour before baseTime and so misses the
    // ten-minute window, while the other covers it. The earlier one must still be listed, in
    // second place.
    const auto ranked = rankedBookings(
        {booking("earlier", "Earlier property", baseTime - 2h), booking("nearest", "Other property", baseTime)},
        baseTime, baseTime + 10min);
    suite.check("late bookings remain available rather than filtered out",
                ranked.size() == 2 && ranked[0].id == "nearest" && ranked[1].id == "earlier");
}

void checkSortingByKind(const CoreSuite& suite) {
    const MixedCard card{suite};
    checkKinds(suite, card);
    // This has to be the first import of the mixed files, since the layout check counts nine fresh
    // copies.
    const ImportResult sorted = card.importSorted(card.files, card.project);
    checkSortedLayout(suite, card, sorted);
    checkSortedRepeats(suite, card, sorted);
    checkCameraProxies(suite, card);
    checkKindFolders(suite, card);
}

} // namespace velmora::selfcheck
