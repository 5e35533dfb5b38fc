/*
 * Keeps, per shoot, which sources are expected and which have files on disk. Entries are found
 * through `shootKey`, so readers and writers must build the key the same way. Changes are saved
 * through `updateChecklist` before the lists in memory are replaced.
 */
#include "ingest/locations.h"
#include "model/import_model.h"

namespace velmora {

QString ImportModel::shootKey(const ShootGroup& group) const {
    const Path project = standardized(root->native() + "/" + group.name.trimmed().toStdString());
    // In project "/P/Wedding", booking "b7" gives "/P/Wedding|b7"; without a booking, the day of
    // the shoot's first time takes its place. A new name or booking therefore points to another
    // entry.
    return pathText(project) + "|" +
           (group.bookingID ? *group.bookingID : localDay(onCalendar(summary(group).first)).toString("yyyy-MM-dd"));
}

std::set<QString> ImportModel::expectedSources(const ShootGroup& group) const {
    const auto entry = checklists->find(shootKey(group));
    return entry == checklists->end() ? std::set<QString>() : entry->second.expected;
}

std::set<QString> ImportModel::importedSources(const ShootGroup& group) const {
    const auto entry = checklists->find(shootKey(group));
    return entry == checklists->end() ? std::set<QString>() : entry->second.sourcesOnDisk();
}

void ImportModel::setExpectedSource(const QString& name, bool expected, const ShootGroup& group) {
    if (busy() || !expectedSourceChoices().contains(name) || !acceptedName(group.name))
        return;
    // With an open issue nothing is saved; the issue is reported instead.
    if (checklistIssue) {
        error = checklistIssue;
        return;
    }
    try {
        updateChecklist(shootKey(group), [&](ShootChecklist& checklist) {
            if (expected)
                checklist.expected.insert(name);
            else
                checklist.expected.erase(name);
        });
    } catch (const std::exception& failure) {
        error = "Could not save camera expectations: " + errorText(failure);
    }
}

void ImportModel::updateChecklist(const QString& key, const std::function<void(ShootChecklist&)>& change) {
    Checklists updated = *checklists;
    // Creates the entry if the key is new. If the save throws, the lists in memory stay as they
    // were.
    change(updated[key]);
    checklistStore().save(updated);
    checklists = std::move(updated);
}

} // namespace velmora
