/*
 * Works out where the copies of a run go, in the project and in the backup folder. The card folder
 * is named once, at construction, so files that follow the usual layout stay together under it. A
 * sidecar's place is worked out first and then handed to `destination`, which uses it in place of
 * the card folder. Results are tested with `contained` before they are returned, except for a
 * sidecar's, which `destination` tests.
 */
#include "ingest/import_layout.h"

#include "ingest/locations.h"
#include "ingest/project_error.h"
#include "platform/file_info.h"
#include "platform/uuid.h"

#include <algorithm>

namespace velmora {
namespace {

Path newCardFolderName() {
    return toPath("Card " + toDateTime(currentTime()).toString("yyyy-MM-dd HHmmss") + "-" +
                  uuidText(newUuid()).first(6));
}

/// The file's own name in `folder`, or the first of "name-2.ext", "name-3.ext" and so on that is free.
Path freePlace(const Path& folder, const Path& file) {
    Path place = folder / file.filename();
    // With "A.MP4" and "A-2.MP4" taken, the result is "A-3.MP4". Only the disk is asked, so a copy
    // must exist before the place for the next file is chosen.
    for (int number = 2; pathExists(place); ++number)
        place = folder / (file.stem().native() + "-" + std::to_string(number) + file.extension().native());
    return place;
}

} // namespace

ImportLayout::ImportLayout(const ImportPlan& plan) : plan_(plan), cardFolder_(newCardFolderName()) {}

Path ImportLayout::sidecarPlace(const Path& sidecar, const Path& clip, const Path& clipCopy) const {
    if (!contained(clipCopy, plan_.project) || clipCopy.filename() != clip.filename())
        throw fail(
            "The companion clip for " + fileName(sidecar) +
            " was previously imported elsewhere or renamed. Choose its existing project and review its sidecars; no existing file was changed.");
    return clipCopy.parent_path() / sidecar.filename();
}

Path ImportLayout::destination(const Path& file, const std::optional<Path>& sidecarPlace) const {
    const Path onCard = pathOnCard(file);
    // Only the path on the card is passed on, so a folder called "Proxy" above `sourceRoot` cannot
    // turn a clip into a camera proxy.
    const Path mediaFolder = plan_.project / toPath(importSubfolder("/" / onCard, plan_.camera, plan_.sortMedia));
    if (!contained(mediaFolder, plan_.project))
        throw fail("The media folder links outside this project. Choose a regular project folder.");

    // The "./" keeps a flat folder that starts with a slash from replacing the project path when
    // the two are joined. A flat folder also overrides the sidecar's place.
    Path place = plan_.flatFolder ? freePlace(standardized(plan_.project / toPath("./" + *plan_.flatFolder)), file)
                                  : sidecarPlace.value_or(mediaFolder / cardFolder_ / onCard);
    if (!contained(place, plan_.project))
        throw fail("Destination escaped the project folder.");
    return place;
}

Path ImportLayout::backupPlace(const Path& backupRoot, const Path& file, const QString& digest) const {
    // The digest as a folder keeps files of the same name but different content apart, and leads
    // the same content back to the same place.
    Path place = backupRoot / plan_.project.filename() / toPath(plan_.camera) / toPath(digest) / file.filename();
    if (!contained(place, backupRoot))
        throw fail("Backup path links outside the selected folder.");
    return place;
}

Path ImportLayout::pathOnCard(const Path& file) const {
    // For the root "/card", "/card/DCIM/A.MP4" gives "DCIM/A.MP4", while "/other/A.MP4" gives
    // "../other/A.MP4" and is refused.
    Path relative = file.lexically_relative(plan_.sourceRoot);
    if (relative.empty() || relative == "." || std::ranges::count(relative, "..") > 0)
        throw fail("Invalid media path.");
    return relative;
}

} // namespace velmora
