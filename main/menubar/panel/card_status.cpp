/*
 * Copies the model's state into plain values and derives the panel's dot, actions and texts from
 * that copy, without going back to the model. The dot, the actions and the status line each test
 * their conditions in order and stop at the first that fits, so moving a test changes which state
 * hides another. ProjectsRow does the same for the projects folder.
 */
#include "menubar/panel/card_status.h"

#include "ingest/prefs.h"
#include "model/import_model.h"
#include "platform/labels.h"

#include <algorithm>

namespace velmora {

CardStatus CardStatus::of(const ImportModel& model) {
    // A photo job from another card must not change what the note says about this one, so the
    // job's source has to be the current source. Its status plays no part.
    const auto sendsPhotos = [&](const ImportJob& job) { return job.isPhotoJob() && job.sourceRoot == *model.source; };
    return {.hasCard = model.sourceAvailable(),
        .scanning = *model.scanning,
        .queueRunning = *model.queueRunning,
        .busy = model.busy(),
        .hasShoots = !model.groups->empty(),
        .check = *model.cardCheck,
        .openShoots = static_cast<int>(model.openGroups().size()),
        .pendingJobs = model.queuePendingCount(),
        .usesAutoHDR = std::ranges::any_of(*model.jobs, sendsPhotos),
        .cardName = model.cardName(),
        .driveName = model.driveName(),
        .modelStatus = *model.status};
}

StatusDot CardStatus::dot() const {
    if (!hasCard)
        return StatusDot::none;
    // Comes before the check, so the dot stays blue during copying even while files are missing.
    if (queueRunning)
        return StatusDot::blue;
    if (!check)
        return StatusDot::none;
    return check->missing != 0 ? StatusDot::red : StatusDot::green;
}

// Scanning comes before copying here, while the dot takes no account of scanning. Whatever is
// neither of these nor safe ends as next steps, including a card without a check result.
CardActions CardStatus::actions() const {
    if (!hasCard)
        return CardActions::choose;
    if (scanning)
        return CardActions::scanning;
    if (queueRunning)
        return CardActions::copying;
    return safe() ? CardActions::safe : CardActions::nextSteps;
}

QString CardStatus::statusText() const {
    if (!hasCard)
        return "Plug in a camera card and it shows up here.";
    if (scanning)
        return modelStatus;
    // Without a result, shoots mean that the comparison is still to come, and no shoots mean that
    // there was nothing to compare.
    if (!check)
        return hasShoots ? "Checking against " + driveName + "…" : "No video, photos or audio found here.";
    if (check->missing == 0)
        return cardName + " is all on " + driveName + " · Safe to format";

    const QString warning =
        QString::number(check->missing) + " of " + QString::number(check->total) + " files aren't on " + driveName +
        " yet. Don't format.";
    // With 3 of 120 files missing and 2 open shoots, the line ends in "Don't format. 2 shoots on
    // this card still to file." With one open shoot or none it stops after the warning.
    return openShoots < 2 ? warning
                          : warning + " " + QString::number(openShoots) + " shoots on this card still to file.";
}

QString CardStatus::safeNote() const {
    return "Every file on this card has a checked copy on " + driveName +
           (usesAutoHDR ? " or in AutoHDR on Dropbox" : "") + ". Keep a second copy before you format.";
}

QString CardStatus::waitingText() const {
    return counted(pendingJobs, "shoot") + " waiting to copy";
}

QString CardStatus::followingText(const QString& projectName) const {
    // Takes off the job being copied. The panel shows this line only from 2 pending jobs on, so
    // the count is at least 1 there.
    return projectName + " · " + counted(pendingJobs - 1, "more shoot") + " after this";
}

QString CardStatus::stillToFileText() const {
    return counted(openShoots, "more shoot") + " on this card";
}

QString copyTitle(const ImportJob& job, const CopyPosition& position) {
    // Tested before the kind of job, because this title names only the project and needs no
    // position or byte counts.
    if (job.status == JobStatus::makingProxies)
        return "Making proxies · " + job.projectName;
    return (job.isPhotoJob() ? "Photos to AutoHDR " : "Copying ") + QString::number(position.index) + " of " +
           QString::number(position.total) + " · " + byteLabel(position.done) + " of " + byteLabel(position.bytes);
}

// A reachable folder is shown by name whether or not a path is stored. The stored path matters
// only when it is not reachable: it separates a folder that has gone missing, which gets the
// warning colour, from one that was never chosen.
ProjectsRow ProjectsRow::of(const ImportModel& model) {
    if (model.driveConnected())
        return {.title = fileName(*model.root), .note = "on " + model.driveName(), .button = "Change…"};
    if (Prefs::store().text(Prefs::Key::projectsPath))
        return {.title = fileName(*model.root), .note = "Not found", .notFound = true, .button = "Choose…"};
    return {.title = "No folder chosen yet", .button = "Choose…"};
}

} // namespace velmora
