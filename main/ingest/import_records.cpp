/*
 * Chooses the project subfolder for a file and converts import records to and from JSON. Each
 * record type has a single list of fields, which is run with `put` for writing and with `take` for
 * reading, so both directions share the same keys.
 */
#include "ingest/import_records.h"

#include "ingest/media_kind.h"
#include "ingest/prefs.h"
#include "platform/json.h"

namespace velmora {
namespace {

void importedFileFields(auto& json, auto& file, auto field) {
    field(json, "source", file.source);
    field(json, "destination", file.destination);
    field(json, "digest", file.digest);
    field(json, "bytes", file.bytes);
}

// These keys are the format of the receipts on disk, so a renamed key would no longer match the
// ones already written.
void receiptFields(auto& json, auto& receipt, auto field) {
    field(json, "digest", receipt.digest);
    field(json, "bytes", receipt.bytes);
    field(json, "destination", receipt.destination);
    field(json, "sourceName", receipt.sourceName);
    field(json, "imported", receipt.imported);
}

QString kindFolder(MediaKind kind) {
    switch (kind) {
    case MediaKind::photo:
        return "Footage/Photos";
    case MediaKind::audio:
        return "Audio/Location";
    case MediaKind::cameraProxy:
        return "Footage/Proxies/Camera";
    case MediaKind::video:
        break;
    }
    return "Footage";
}

} // namespace

QString importSubfolder(const Path& file, const QString& camera, bool sortMedia) {
    // The list must not be empty, since `last` needs an entry.
    const QStringList cameras = cameraChoices();
    // With sorting off every file counts as video, so a photo goes below "Footage" too.
    return kindFolder(sortMedia ? mediaKind(file) : MediaKind::video) + "/" +
           (cameras.contains(camera) ? camera : cameras.last());
}

void to_json(Json& json, const ImportedFile& file) {
    importedFileFields(json, file, put);
}

void from_json(const Json& json, ImportedFile& file) {
    importedFileFields(json, file, take);
}

void to_json(Json& json, const ImportReceipt& receipt) {
    receiptFields(json, receipt, put);
}

void from_json(const Json& json, ImportReceipt& receipt) {
    receiptFields(json, receipt, take);
}

} // namespace velmora
