/*
 * Takes a folder from the user's choice to a list of shoots ready for review. `scan` asks before
 * it discards undecided shoots, `beginReview` resets the state of the previous review, a worker
 * reads the media, and `publishScan` installs what was found. The worker holds its own folder,
 * cancellation and sender, and sends its status text through the main queue.
 */
#include "ingest/prefs.h"
#include "ingest/scan.h"
#include "model/import_model.h"

#include <algorithm>

namespace velmora {

void ImportModel::chooseSource() {
    if (busy() || !services_.prompts)
        return;
    const auto folder = services_.prompts->chooseFolder(
        {.message = "Choose an SD card or media folder. Original files will not be changed.",
         .prompt = "Review media"});
    if (folder)
        scan(*folder);
}

void ImportModel::scan(const Path& location) {
    const Path folder = standardized(location);
    // A batch may begin while the question is open.
    if (busy() || !mayReplaceReview(folder) || busy())
        return;
    // Must precede the lines below: it sets the `cardID` by which the camera is looked up and the
    // fresh `cancellation` that the worker copies.
    beginReview(folder);

    const auto camera = cardID ? Prefs::store().text(Prefs::Key::cameraPrefix + *cardID) : std::nullopt;
    inBackground(
        [this, folder, cancel = cancellation, main = mainQueue_.sender()] {
            return scanMedia(folder, cancel, [&](const QString& text) { main.post([this, text] { status = text; }); });
        },
        [this, camera](Outcome<ScanResult> outcome) {
            // Cleared on success and on failure alike, before either is shown.
            scanning = false;
            if (outcome.result) {
                publishScan(std::move(*outcome.result), camera);
            } else {
                error = outcome.failure;
                status = "Scan stopped.";
            }
        });
}

bool ImportModel::hasUndecidedShoot() const {
    // An empty list has nothing undecided, so a first scan asks no question.
    return !std::ranges::all_of(*groups, isLocked);
}

bool ImportModel::mayReplaceReview(const Path& folder) {
    if (*source == folder || !hasUndecidedShoot())
        return true;
    return services_.prompts &&
           services_.prompts->confirm(
               {.message = "Review a different card?",
                .detail = "The current review choices will be cleared. No source files will be changed.",
                .accept = "Review card",
                .decline = "Keep current review"});
}

void ImportModel::beginReview(const Path& folder) {
    dropCardCheck();
    unmountedSource_.reset();
    source = folder;
    groups = std::vector<ShootGroup>();
    selectedID = std::nullopt;
    scanning = true;
    error = std::nullopt;
    cardArt = std::nullopt;
    clockMinutes = 0;
    scanWarnings = QStringList();
    aiMessage = QString();
    rememberCamera = false;
    // A new one for each review, so that cancelling an earlier scan does not stop this one.
    cancellation = Cancellation();
    pendingCards.modify([&](auto& cards) { std::erase(cards, folder); });
    cardID = volumeIdentity(folder);
    status = "Reading media…";
}

void ImportModel::publishScan(ScanResult found, const std::optional<QString>& camera) {
    // The camera remembered for the card takes precedence over the one the scan found.
    for (ShootGroup& group : found.groups)
        group.camera = camera.value_or(group.camera);
    groups = std::move(found.groups);
    files = std::move(found.files);
    scanWarnings = std::move(found.warnings);
    if (groups->empty())
        status = "No supported video, photo or audio files found. Choose another folder.";
    // Selecting comes after the lists are in place. With no shoots, `select` finds no current one
    // and leaves the message above standing.
    select(groups->empty() ? std::nullopt : std::optional(groups->front().id));
}

} // namespace velmora
