/*
 * Turns stored settings into values the rest of the program can use directly. The named getters
 * pass a key and a default to `text`, `flag` or `number`, then repair what a user may have
 * mistyped: folders are expanded and standardized, names filtered, minutes given a lower limit.
 * Nothing is cached here except the support folder, so two calls around a change of settings can
 * differ; take a value once where it must stay the same.
 */
#include "ingest/prefs.h"

#include "ingest/locations.h"

#include <algorithm>

namespace velmora {
namespace {

// Only a tilde that stands alone or before a slash means the home folder: "~/Movies" becomes the
// home folder followed by "/Movies", while "~movies" stays as typed.
Path folderSetting(const QString& key, const QString& fallback) {
    const QString text = Prefs::text(key, fallback);
    if (text == "~" || text.startsWith("~/"))
        return standardized(homeFolder().native() + text.sliced(1).toStdString());
    return standardized(toPath(text));
}

QStringList cameraNames(const QString& list) {
    QStringList names;
    // Repeats are judged on the accepted form of a name, and the first occurrence keeps its place.
    for (const QString& piece : list.split(','))
        if (const auto name = acceptedName(piece); name && !names.contains(*name))
            names.append(*name);
    return names;
}

} // namespace

namespace Prefs {

QString defaultPhotos() {
    return pathText(homeFolder() / "Library/CloudStorage/Dropbox/AutoHDR/SALES");
}

SettingsStore& store() {
    return SettingsStore::standard();
}

QString text(const QString& key, const QString& fallback) {
    const QString value = store().text(key).value_or(QString()).trimmed();
    return value.isEmpty() ? fallback : value;
}

bool flag(const QString& key, bool fallback) {
    return store().flag(key).value_or(fallback);
}

double number(const QString& key, double fallback) {
    return store().number(key).value_or(fallback);
}

Path projects() {
    return folderSetting(Key::projectsPath, defaultProjects);
}

Path templateFolder() {
    // The fallback is built from the current projects folder, so it moves along when that setting
    // changes.
    return folderSetting(Key::templatePath, pathText(projects() / defaultTemplateName));
}

Path photos() {
    return folderSetting(Key::photosPath, defaultPhotos());
}

QString rawFolder() {
    return acceptedName(text(Key::photosRawFolder, defaultRawFolder)).value_or(defaultRawFolder);
}

bool photosOnByDefault() {
    return flag(Key::photosOnByDefault, true);
}

bool resolveProject() {
    return flag(Key::resolveProject, true);
}

bool autoMatch() {
    return flag(Key::autoMatchBooking, true);
}

// With the limit as its first argument, `max` also turns not-a-number into the limit.
double matchMinutes() {
    return std::max(0.0, number(Key::matchMinutes, 45));
}

double shootGapMinutes() {
    // A stored 0 or negative gap becomes 1 minute.
    return std::max(1.0, number(Key::shootGapMinutes, 60));
}

bool openOnOldest() {
    return flag(Key::openOnOldest, false);
}

bool popUpOnCard() {
    return flag(Key::popUpOnCard, true);
}

QStringList cameras() {
    const QStringList names = cameraNames(text(Key::cameraFolders, defaultCameraFolders));
    // Falling back when every stored name was refused is what lets `defaultCamera` call `first` on
    // the list.
    return names.isEmpty() ? cameraNames(defaultCameraFolders) : names;
}

QString defaultCamera() {
    const QStringList names = cameras();
    const QString chosen = text(Key::defaultCamera, names.first());
    // The chosen camera may since have been taken off the list.
    return names.contains(chosen) ? chosen : names.first();
}

} // namespace Prefs

const Path& supportURL() {
    static const Path folder = homeFolder() / "Library/Application Support/Velmora";
    return folder;
}

} // namespace velmora
