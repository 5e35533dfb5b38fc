#pragma once

#include "model/card_check.h"
#include "model/summaries.h"

#include <QString>

#include <optional>

// What the tray icon and the card panel say of the card under review, as functions of the model's values.

namespace velmora {

class ImportModel;

enum class StatusDot {
    none,
    /// A batch runs.
    blue,
    /// Some file has no verified copy.
    red,
    /// Every file has one.
    green,
};

/// What the middle of the card panel shows.
enum class CardActions { choose, scanning, copying, safe, nextSteps };

struct CardStatus {
    /// A source is set, and still there.
    bool hasCard = false;
    bool scanning = false;
    bool queueRunning = false;
    bool busy = false;
    bool hasShoots = false;
    std::optional<CardCheck> check;
    int openShoots = 0;
    int pendingJobs = 0;
    /// Whether some job sends, or has sent, photos of this card to the AutoHDR folder.
    bool usesAutoHDR = false;
    QString cardName;
    QString driveName;
    QString modelStatus;

    static CardStatus of(const ImportModel& model);

    /// Whether the panel shows its green light and offers to eject.
    bool safe() const { return hasCard && !busy && check && check->total > 0 && check->missing == 0; }

    StatusDot dot() const;
    CardActions actions() const;

    QString title() const { return hasCard ? cardName : "No card plugged in"; }
    QString statusText() const;
    QString safeNote() const;
    QString waitingText() const;
    /// What the queue holds after the job that is filling `projectName`.
    QString followingText(const QString& projectName) const;
    QString stillToFileText() const;
};

/// The line above the progress bar of an active job.
QString copyTitle(const ImportJob& job, const CopyPosition& position);

/// The panel's row for the projects folder.
struct ProjectsRow {
    QString title;
    QString note;
    /// Whether the note is a warning.
    bool notFound = false;
    QString button;

    static ProjectsRow of(const ImportModel& model);
};

} // namespace velmora
