#pragma once

#include "platform/path.h"
#include "platform/settings_store.h"

#include <QString>
#include <QStringList>

namespace velmora {

/// The user's settings with their defaults and limits, read afresh at every call. Any thread; nothing here fails.
namespace Prefs {

namespace Key {
inline constexpr auto projectsPath = "projectsPath";
inline constexpr auto templatePath = "templatePath";
inline constexpr auto photosPath = "photosPath";
inline constexpr auto photosRawFolder = "photosRawFolder";
inline constexpr auto photosOnByDefault = "photosOnByDefault";
inline constexpr auto resolveProject = "resolveProject";
inline constexpr auto autoMatchBooking = "autoMatchBooking";
inline constexpr auto matchMinutes = "matchMinutes";
inline constexpr auto shootGapMinutes = "shootGapMinutes";
inline constexpr auto openOnOldest = "openOnOldest";
inline constexpr auto popUpOnCard = "popUpOnCard";
inline constexpr auto cameraFolders = "cameraFolders";
inline constexpr auto defaultCamera = "defaultCamera";
} // namespace Key

inline constexpr auto defaultProjects = "/Volumes/QRN 24TB/001 Projects";
inline constexpr auto defaultTemplateName = "Template copy";
inline constexpr auto defaultRawFolder = "01-RAW-Photos";
inline constexpr auto defaultCameraFolders = "FX3, A7RV, Drone, Other";
QString defaultPhotos();

SettingsStore& store();

/// Trimmed; `fallback` when that leaves nothing.
QString text(const QString& key, const QString& fallback);
bool flag(const QString& key, bool fallback);
double number(const QString& key, double fallback);

Path projects();
/// The template of the configured projects folder.
Path templateFolder();
Path photos();
QString rawFolder();
bool photosOnByDefault();
bool resolveProject();
bool autoMatch();
double matchMinutes();
double shootGapMinutes();
bool openOnOldest();
bool popUpOnCard();
/// Safe folder names without repeats; never empty.
QStringList cameras();
/// Always one of `cameras`.
QString defaultCamera();

} // namespace Prefs

inline Path projectsURL() {
    return Prefs::projects();
}

inline Path autoHDRSalesURL() {
    return Prefs::photos();
}

inline QString autoHDRRawFolder() {
    return Prefs::rawFolder();
}

inline QStringList cameraChoices() {
    return Prefs::cameras();
}

/// Where the histories, the queue and their locks live. Whoever writes there makes the folder.
const Path& supportURL();

} // namespace velmora
