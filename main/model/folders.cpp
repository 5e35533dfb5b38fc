/*
 * Lists the project folders, switches the projects folder, stores the backup folder and works out
 * where photos go. The model's methods lean on file-local helpers, one that lists and sorts names
 * and one that turns a path into settings text. A new folder is stored first and published only if
 * that succeeds, and then the project list and the card check are redone.
 */
#include "platform/folders.h"

#include "ingest/projects.h"
#include "model/import_model.h"
#include "platform/error.h"
#include "platform/volume.h"

#include <QCollator>

#include <algorithm>

namespace velmora {
namespace {

void sortLikeAFileBrowser(QStringList& names) {
    // The C locale compares code points, whatever it is asked for.
    const QLocale locale;
    QCollator collator(locale.language() == QLocale::C ? QLocale(QLocale::English) : locale);
    // Digits compare as numbers, so "Shoot 2" comes before "Shoot 10".
    collator.setNumericMode(true);
    std::stable_sort(names.begin(), names.end(), collator);
}

QStringList projectsIn(const Path& root) {
    // Both sides of the later comparison are standardized, so that two spellings of one path
    // match. The default template name is left out as well, wherever the template itself lies.
    const Path templateFolder = standardized(templateURL(root));
    QStringList names;
    try {
        for (const auto& [path, type] : listFolder(root))
            if (type == FileType::directory && isText(path.filename()) && standardized(path) != templateFolder &&
                path.filename() != Prefs::defaultTemplateName)
                names.append(fileName(path));
    } catch (const SystemError&) {
        // A listing that fails part way also drops the names gathered so far: the result is the
        // whole list or an empty one.
        return {};
    }
    sortLikeAFileBrowser(names);
    return names;
}

/// Settings hold text, and a path that does not survive that would later name another folder.
QString storeFolder(const QString& key, const Path& folder) {
    QString text = pathText(folder);
    // Checked before the write, so a refused folder leaves the earlier setting in place.
    if (!isText(folder))
        throw fail("The name of " + text + " is not valid text. Rename the folder or choose another.");
    Prefs::store().set(key, text);
    return text;
}

} // namespace

void ImportModel::refreshProjects() {
    existingProjects = projectsIn(*root);
}

bool ImportModel::useProjectsFolder(const Path& folder) {
    if (busy()) {
        error = "Wait for the copy to finish before changing the projects folder.";
        return false;
    }
    const Path chosen = standardized(folder);
    // Storing comes first. If it throws, `root` and the list keep the old folder, and `attempt`
    // has put the reason in `error`.
    if (!attempt([&] { storeFolder(Prefs::Key::projectsPath, chosen); }))
        return false;
    root = chosen;
    error = std::nullopt;
    refreshProjects();
    refreshCardCheck();
    return true;
}

void ImportModel::chooseBackup() {
    if (!services_.prompts)
        return;
    const auto folder = services_.prompts->chooseFolder(
        {.message = "Choose a separate backup drive/folder.", .prompt = "Use for backup"});
    // The assignment happens only once storeFolder has returned, so a refusal changes neither the
    // setting nor the published path.
    if (folder)
        attempt([&] { backupPath = storeFolder(Prefs::Key::backupPath, *folder); });
}

Path ImportModel::photoRoot() const {
    // A root of /media/work/Projects that is not projectsURL() gives /media/work/AutoHDR/SALES, a
    // sibling of the projects folder.
    return *root == projectsURL() ? autoHDRSalesURL() : root->parent_path() / "AutoHDR/SALES";
}

bool ImportModel::driveConnected() const {
    return pathExists(*root);
}

QString ImportModel::driveName() const {
    return volumeName(*root).value_or("your projects drive");
}

} // namespace velmora
