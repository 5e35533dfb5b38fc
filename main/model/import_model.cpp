/*
 * Sets the model up, stops its work at the end and turns exceptions into text in `error`.
 * Construction lists the projects and loads the two state files; a file that fails to load leaves
 * its reason behind, which stateFilesUsable reports later.
 */
#include "model/import_model.h"

#include "ingest/prefs.h"
#include "platform/error.h"

namespace velmora {

ImportModel::ImportModel(Path projects, Path history, ModelServices services)
    : root(this, std::move(projects)),
      ledger(std::move(history)),
      backupPath(this, Prefs::store().text(Prefs::Key::backupPath).value_or(QString())),
      monitor(this, Prefs::flag(Prefs::Key::watchCards, true)),
      services_(services) {
    queueTimer_.setInterval(std::chrono::seconds(1));
    queueTimer_.setTimerType(Qt::PreciseTimer);
    queueTimer_.callOnTimeout([this] { updateTransferDetail(); });

    followVolumes();
    refreshProjects();
    // The reason is copied because views may clear `error`, while the issue must go on blocking
    // writes that would replace the unread file.
    if (!attempt([this] { jobs = queueStore().load(); }))
        queueIssue = *error;
    if (!attempt([this] { checklists = checklistStore().load(); }))
        checklistIssue = *error;
    if (queuePendingCount() > 0)
        status = "Saved queue ready. Review it and resume when the original cards are connected.";
}

ImportModel::~ImportModel() {
    // Signalled before the members are destroyed, since destroying the workers joins them and
    // would otherwise wait for work to run to its end.
    cancellation.cancel();
    currentCheck_.cancel();
}

bool ImportModel::attempt(const std::function<void()>& action) {
    try {
        action();
        return true;
    } catch (const std::exception& failure) {
        error = errorText(failure);
        return false;
    }
}

bool ImportModel::stateFilesUsable() {
    // If both files failed, the queue's reason is the one shown.
    const std::optional<QString>& issue = queueIssue ? queueIssue : checklistIssue;
    if (issue)
        error = issue;
    return !issue;
}

} // namespace velmora
