#pragma once

#include "ingest/media_kind.h"
#include "ingest/proxy_preset.h"
#include "platform/dates.h"
#include "platform/json_fwd.h"
#include "platform/path.h"
#include "platform/uuid.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>
#include <vector>

namespace velmora {

/// One media file found by a scan.
struct MediaClip {
    Path url;
    /// Below the scanned root, without a leading separator.
    QString relativePath;
    Time recorded;
    /// Where `recorded` came from, as shown to the user.
    QString dateSource;
    /// Seconds; 0 for photos and where it cannot be read.
    double duration = 0;
    std::int64_t bytes = 0;
    std::optional<QString> cameraHint;
    bool included = true;

    QString id() const { return pathText(url); }
    /// Judged by the folders on the card alone, never by those above it.
    MediaKind kind() const;
    bool isVideo() const;
    Time end() const { return addSeconds(recorded, duration); }

    bool operator==(const MediaClip&) const = default;
};

/// One shoot: clips that were recorded together, and what the user has decided about them.
struct ShootGroup {
    Uuid id = newUuid();
    /// In time order.
    std::vector<MediaClip> clips;
    QString name;
    /// Whether `name` is that of an existing project.
    bool existing = false;
    QString camera = "FX3";
    std::optional<QString> bookingID;
    bool imported = false;
    QString result;
    std::optional<Uuid> queuedJobID;
    /// None leaves it to the setting.
    std::optional<bool> autoHDR;
    bool sortMedia = true;
    ProxyPreset proxyPreset = ProxyPreset::off;

    std::vector<MediaClip> included() const;
    /// The span of all clips, included or not. Without clips both are the current time.
    Time first() const;
    Time last() const;

    bool operator==(const ShootGroup&) const = default;
};

struct ScanResult {
    std::vector<ShootGroup> groups;
    /// One line for each entry that could not be read or inspected.
    QStringList warnings;
    /// Every regular file that the scan saw, media or not.
    std::vector<Path> files;
};

void to_json(Json& json, const MediaClip& clip);
void from_json(const Json& json, MediaClip& clip);
void to_json(Json& json, const ShootGroup& group);
void from_json(const Json& json, ShootGroup& group);

} // namespace velmora
