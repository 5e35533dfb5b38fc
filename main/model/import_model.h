#pragma once

#include "bookings/calendar_reader.h"
#include "ingest/cancellation.h"
#include "ingest/import_history.h"
#include "ingest/shoot.h"
#include "model/card_art.h"
#include "model/card_check.h"
#include "model/outcome.h"
#include "model/services.h"
#include "model/stores.h"
#include "model/summaries.h"
#include "platform/main_queue.h"
#include "platform/memo.h"
#include "platform/observable.h"
#include "platform/sleep_inhibitor.h"
#include "platform/volumes.h"
#include "platform/workers.h"

#include <QStringList>
#include <QTimer>

#include <chrono>
#include <functional>
#include <optional>
#include <set>
#include <vector>

namespace velmora {

struct CodexMatch;
struct ProxyResult;

/// The settings that are the model's own.
namespace Prefs::Key {
inline constexpr auto watchCards = "watchCards";
inline constexpr auto backupPath = "backupPath";
/// Booking identifier to project name.
inline constexpr auto bookingProjects = "bookingProjects";
/// Followed by a card's volume UUID.
inline constexpr auto cameraPrefix = "camera.";
} // namespace Prefs::Key

/// The one object behind every view: the card under review, its shoots, the persistent queue and the running batch.
///
/// Main thread only. No operation throws: outcomes go to `status`, problems to `error`, and a request that does not
/// apply at the moment is ignored. Pointers and references into `groups` and `jobs` hold until the next change.
///
/// Views re-read the model at every announcement, so the accessors cost the same for any number of clips unless they
/// say otherwise. Change a shoot through `editShoot` and `setIncluded` to keep it so.
class ImportModel : public Observable {
public:
    /// Lists the projects and loads the queue and the checklists that lie beside `history`. Starts nothing.
    explicit ImportModel(Path projects, Path history = defaultLedgerURL(), ModelServices services = {});

    /// Stops whatever is in flight and waits for it. Writes nothing: a job cut short loads as paused.
    ~ImportModel();

    // Messages

    /// What is happening, or has just happened.
    Published<QString> status{this, "Ready for your next shoot."};
    /// A problem that the user must act on. Views may clear it, or set their own.
    Published<std::optional<QString>> error{this};
    /// The line of the booking area.
    Published<QString> aiMessage{this};

    // Sheets of the main window, each shown while its flag is set

    Published<bool> showQueue{this};
    Published<bool> showClipBrowser{this};
    Published<bool> showSettings{this};
    Published<bool> showBookingPicker{this};
    Published<bool> showNewProject{this};

    // Folders

    /// The projects folder.
    Published<Path> root;
    /// The import history. The queue, the checklists and the report lie beside it.
    const Path ledger;
    /// The project folders in `root`, in a file browser's order.
    Published<QStringList> existingProjects{this};
    Published<QString> backupPath;
    Published<bool> backupEnabled{this};

    void refreshProjects();
    /// Makes `folder` the projects folder, for later launches too. False, with a sentence in `error`, if that is
    /// refused, as it is while busy.
    bool useProjectsFolder(const Path& folder);
    void chooseBackup();

    /// Where photos for the editors go.
    Path photoRoot() const;
    /// The report of the last job that succeeded. It need not exist.
    Path reportURL() const { return ledger.parent_path() / "last-import.txt"; }
    bool driveConnected() const;
    /// The name of the volume that holds `root`, or words that can stand in for it in a sentence.
    QString driveName() const;

    // Cards

    /// Whether new cards are acted on. Whoever changes it also stores it, under `Prefs::Key::watchCards`.
    Published<bool> monitor;
    /// Seen, and not yet reviewed.
    Published<std::vector<Path>> pendingCards{this};
    /// The card or folder under review.
    Published<std::optional<Path>> source{this};
    Published<bool> scanning{this};
    Published<QStringList> scanWarnings{this};
    /// Every file that the last scan found; approval takes the sidecars from here.
    std::vector<Path> files;
    /// The UUID of the source's volume.
    std::optional<QString> cardID;
    /// The stop signal of the current scan or job; each gets a new one.
    Cancellation cancellation;
    /// How a new card brings the application forward. `showWindow` serves where `showPopover` is not set.
    std::function<void()> showPopover;
    std::function<void()> showWindow;

    /// Considers the volumes that are there, and from now on each new one. What becomes of the source's own volume is
    /// followed in any case.
    void startWatcher();
    /// Makes a camera card pending, and reviews it if the present review has nothing left to decide.
    void considerCard(const Path& volume, bool notify);
    /// Starts the review of a card or folder, asking first if that discards choices made for another.
    void scan(const Path& location);
    void chooseSource();
    /// Returns at once; the outcome is reported when the system has answered.
    void ejectSource();

    bool sourceAvailable() const;
    /// A volume's name, or a folder's own; empty without a source.
    QString cardName() const;

    // Card check

    /// None while there is no answer for the card as it is now mounted.
    Published<std::optional<CardCheck>> cardCheck{this};
    Published<std::optional<CardArt>> cardArt{this};

    /// Starts a check in place of any under way. The model does so itself when a volume comes or goes and when the
    /// projects folder changes; its owner does at the end of each scan and batch.
    void refreshCardCheck();
    void refreshCardArt();

    /// The shoots still to be filed, oldest first: not locked, and not known to be copied in full.
    std::vector<const ShootGroup*> openGroups() const;
    /// The open shoot to offer first, or null.
    const ShootGroup* defaultShoot() const;

    // Review

    Published<std::vector<ShootGroup>> groups{this};
    Published<std::optional<Uuid>> selectedID{this};
    /// Added to recording times wherever shoots meet the calendar. Set it through `updateClock`.
    Published<double> clockMinutes{this};

    std::optional<size_t> selectedIndex() const;
    /// The selected shoot, or null.
    const ShootGroup* current() const;
    /// Null if the review has no such shoot.
    const ShootGroup* shoot(const Uuid& id) const;

    /// Remembered for an element of `groups`; worked out afresh for any other shoot, a copy included.
    ShootSummary summary(const ShootGroup& group) const;
    /// Differs whenever clips may have changed, in any shoot. Views key what they derive from clips on it.
    std::uint64_t clipsRevision() const { return groups.revision() - shootEdits_; }

    /// Changes a shoot in place, in anything but its clips and its identifier. Locks are the caller's business.
    void editShoot(const Uuid& id, const std::function<void(ShootGroup&)>& change);
    /// Includes or excludes the clips of a shoot that `which` accepts; all of them if it is empty.
    void setIncluded(const Uuid& id, bool included, const std::function<bool(const MediaClip&)>& which = {});

    /// Also clears the booking suggestion and loads the shoot's calendar day.
    void select(std::optional<Uuid> id);
    /// Clamped to a week either way.
    void updateClock(double minutes);

    /// These act on the selected shoot, and leave locked shoots alone.
    void split(const QString& clipID);
    void mergeNext();
    void moveClip(const QString& clipID, const Uuid& target);

    // Bookings

    CalendarReader calendar;
    Published<bool> aiBusy{this};
    Published<std::optional<QString>> suggestedBookingID{this};

    /// A recording time, corrected for the camera's clock.
    Time onCalendar(Time recorded) const { return addSeconds(recorded, *clockMinutes * 60); }
    /// All of `bookings`, ranked against the shoot's corrected times.
    std::vector<Booking> nearestBookings(const ShootGroup& group, const std::vector<Booking>& bookings) const;
    /// Links the selected shoot to the booking and names it after it.
    void applyBooking(const Booking& booking);
    /// Asks for a suggestion for the selected shoot. The answer is shown, never applied.
    void askAI();

    // Camera checklists

    Published<Checklists> checklists{this};
    /// Why the file could not be loaded. While set, nothing that would write it is allowed.
    std::optional<QString> checklistIssue;

    ChecklistStore checklistStore() const { return {ledger.parent_path() / "checklists.json"}; }
    /// What a shoot's checklist is filed under: its project, and its booking or else its day.
    QString shootKey(const ShootGroup& group) const;
    std::set<QString> expectedSources(const ShootGroup& group) const;
    /// Looks at every recorded copy on the disk. A view keeps the answer while `shootKey` and `checklists.revision()`
    /// stay the same.
    std::set<QString> importedSources(const ShootGroup& group) const;
    void setExpectedSource(const QString& name, bool expected, const ShootGroup& group);

    // Approval

    /// Whether approval stores the shoot's camera for the next scan of this card.
    Published<bool> rememberCamera{this};

    /// Whether the shoot's photos go to the AutoHDR folder.
    bool photosToEditors(const ShootGroup& group) const;
    /// Queues all of the shoots that are not locked, or none of them. True if jobs were added and saved. Ignored while
    /// busy; with `whileCopying` only while scanning, and a running batch then takes the new jobs on.
    bool approveGroups(const std::vector<Uuid>& ids, bool whileCopying = false);
    /// Approve the selected shoot, or every named one, and show the queue.
    void enqueueCurrent();
    void enqueueAllReviewed();
    /// Approves the selected shoot and starts the batch.
    void importCurrent();

    // Queue

    Published<std::vector<ImportJob>> jobs{this};
    /// As `checklistIssue`.
    std::optional<QString> queueIssue;

    QueueStore queueStore() const { return {ledger.parent_path() / "queue.json"}; }
    /// Null if the queue has no such job.
    const ImportJob* job(const Uuid& id) const;
    /// The job that is copying or making proxies, or null.
    const ImportJob* activeJob() const;
    /// The number of jobs that are not done.
    int queuePendingCount() const;
    /// The mean over all jobs, from 0 to 1.
    double queueProgress() const;
    /// Both remember what they need of a job's files.
    std::int64_t byteCount(const ImportJob& job) const;
    CopyPosition copyPosition(const ImportJob& job) const;

    /// These save the queue first, and change nothing if that fails. Ignored while busy.
    void removeJob(const Uuid& id);
    void clearCompletedJobs();
    void retryWithoutProxies(const Uuid& id);

    // Batch

    Published<bool> queueRunning{this};
    /// Whether a job of the batch is in progress.
    Published<bool> importing{this};
    /// Of that job, from 0 to 1.
    Published<double> progress{this};
    /// The elapsed-time line; empty outside a batch.
    Published<QString> transferDetail{this};
    Published<bool> ejectWhenDone{this};

    bool busy() const { return *scanning || *importing || *queueRunning; }
    /// Runs the unfinished jobs in order, until one fails or is paused.
    void startQueue();
    void pauseQueue();

private:
    class JobRun;

    /// Runs `work` on a worker and hands its `Outcome` to `deliver` on the main thread, unless the model is gone.
    template <class Work, class Deliver>
    void inBackground(Work work, Deliver deliver) {
        workers_.run([work = std::move(work), deliver = std::move(deliver), main = mainQueue_.sender()] {
            main.post([deliver, outcome = outcomeOf(work)]() mutable { deliver(std::move(outcome)); });
        });
    }

    /// False, with the reason in `error`, if `action` throws.
    bool attempt(const std::function<void()>& action);
    /// False, with the reason in `error`, if a state file could not be loaded.
    bool stateFilesUsable();
    /// Saves the queue and only then publishes it.
    bool commitJobs(std::vector<ImportJob> queue);
    /// A running job is changed the other way round: published at once, and then saved. The save throws.
    void editJob(const Uuid& id, const std::function<void(ImportJob&)>& change);
    void saveJobs() const { queueStore().save(*jobs); }
    /// Saves the change and only then publishes it. Throws.
    void updateChecklist(const QString& key, const std::function<void(ShootChecklist&)>& change);

    void followVolumes();
    void volumeMounted(const Path& volume, Volumes::Arrival arrival);
    void volumeUnmounted(const Path& volume);
    void otherVolumeChanged(const Path& volume);
    void finishEject(const std::optional<QString>& refusal);
    std::optional<MountedVolume> volumeHolding(const Path& location) const;
    bool hasUndecidedShoot() const;
    bool mayReplaceReview(const Path& folder);
    void beginReview(const Path& folder);
    void publishScan(ScanResult found, const std::optional<QString>& camera);
    void dropCardCheck();

    void showSuggestion(const Outcome<CodexMatch>& outcome);
    void clearSuggestion();
    void loadShootDay();
    /// The index of the selected shoot, unless that is locked.
    std::optional<size_t> editableIndex() const;

    void runNextJob();
    void startJob(Uuid id);
    void showJobProgress(const Uuid& id, double reached, const QString& text);
    void finishJob(const Uuid& id, const Outcome<ProxyResult>& outcome, bool cancelled);
    void stopAfterFailure(const Uuid& id, const QString& reason, bool cancelled);
    void continueAfterSuccess(const Uuid& id, const ProxyResult& proxies, bool cancelled);
    void endQueue(const QString& text);
    void ejectIfFiled();
    void updateTransferDetail();

    /// How the end of a job, or its removal, shows on the shoot that it was approved from.
    void noteProjectMade(const ImportJob& maker);
    void markImportedIfWhole(const ImportJob& done);
    void releaseShoot(const ImportJob& removed);
    /// Whether the job belongs to the approval that now locks the shoot, rather than to one that was given up.
    bool isQueuedBy(const ShootGroup& group, const ImportJob& part) const;

    const ModelServices services_;
    std::vector<Subscription> observers_;
    bool watching_ = false;

    /// Cancelled as soon as the check under way, if any, can no longer speak for the card.
    Cancellation currentCheck_;
    /// The source, while its volume is away. What shows at its path then says nothing about the card.
    std::optional<Path> unmountedSource_;
    /// The volume that the application is ejecting.
    std::optional<Path> ejecting_;

    bool queuePauseRequested_ = false;
    std::chrono::steady_clock::time_point queueStarted_;
    std::optional<SleepInhibitor> queueActivity_;
    QTimer queueTimer_;

    /// How many of the writes to `groups` are known to have left all clips alone.
    std::uint64_t shootEdits_ = 0;
    /// Both have an entry for each of `groups`.
    mutable Memo<std::uint64_t, std::vector<ShootSummary>> summaries_;
    mutable Memo<std::pair<std::uint64_t, std::uint64_t>, std::vector<bool>> uncopied_;
    mutable CopyOrders copyOrders_;

    // Last, and in this order: deliveries end first, and then the workers are joined while all else still stands.
    Workers workers_{"Velmora.model", 8};
    MainQueue mainQueue_;
};

} // namespace velmora
