#pragma once

#include "platform/dates.h"
#include "platform/json_fwd.h"
#include "platform/path.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>
#include <vector>

namespace velmora {

/// The request for one import.
struct ImportPlan {
    /// Media files and their sidecars, all inside `sourceRoot`. Repeats are fine.
    std::vector<Path> files;
    Path sourceRoot;
    Path project;
    /// One of `cameraChoices`.
    QString camera;
    /// Where a second verified copy of every file goes.
    std::optional<Path> backupRoot;
    /// Whether photos, audio and camera proxies get folders of their own.
    bool sortMedia = false;
    /// A folder of the project that takes every file directly, in place of the usual layout.
    std::optional<QString> flatFolder;
};

/// A source file and the verified copy that holds its content.
struct ImportedFile {
    Path source;
    /// May lie in another project, if the content was imported there before.
    Path destination;
    QString digest;
    std::int64_t bytes = 0;

    bool operator==(const ImportedFile&) const = default;
};

struct ImportResult {
    int copied = 0;
    /// Files of which an identical copy already existed.
    int skipped = 0;
    /// Files that the backup folder now holds, whether copied or found there.
    int backedUp = 0;
    /// Both have one entry for each file, in the order they were processed.
    QStringList destinations;
    std::vector<ImportedFile> files;
};

/// One entry of the import history: this content was verified at this place. It may have been changed or removed since.
struct ImportReceipt {
    QString digest;
    std::int64_t bytes = 0;
    /// A plain absolute path.
    QString destination;
    QString sourceName;
    Time imported;

    bool operator==(const ImportReceipt&) const = default;
};

/// The folder for a file's kind and camera, relative to the project. Only the names in `file` count. A camera that is
/// not among the choices never becomes part of the path: the last choice stands in for it.
QString importSubfolder(const Path& file, const QString& camera, bool sortMedia);

void to_json(Json& json, const ImportedFile& file);
void from_json(const Json& json, ImportedFile& file);
void to_json(Json& json, const ImportReceipt& receipt);
void from_json(const Json& json, ImportReceipt& receipt);

} // namespace velmora
