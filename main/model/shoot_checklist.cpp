/*
 * Keeps the record of which sources of a shoot have arrived, tells which of them are still on the
 * disk, and converts the record to and from JSON. `record` only ever adds; `sourcesOnDisk`
 * compares its receipts with the disk without changing them.
 */
#include "model/shoot_checklist.h"

#include "ingest/prefs.h"
#include "platform/file_info.h"
#include "platform/json.h"

#include <algorithm>

namespace velmora {
namespace {

bool stillOnDisk(const ImportedFile& copy) {
    const auto info = tryFileInfo(copy.destination);
    // Compares type and size only; the content is not read, so a changed file of equal size still
    // passes.
    return info && info->type == FileType::regular && info->bytes == copy.bytes;
}

// `field` is `put` or `take`, so writing and reading share one list of keys.
void checklistFields(auto& json, auto& checklist, auto field) {
    field(json, "expected", checklist.expected);
    field(json, "verified", checklist.verified);
    field(json, "receipts", checklist.receipts);
}

} // namespace

void ShootChecklist::record(const Receipts& arrived) {
    for (const auto& [source, copies] : arrived) {
        verified.insert(source);
        std::vector<ImportedFile>& recorded = receipts[source];
        std::set<std::pair<std::string, QString>> known;
        for (const ImportedFile& copy : recorded)
            known.emplace(copy.destination.native(), copy.digest);
        // `known` grows along the way, so a copy listed twice in `arrived` is also added just
        // once.
        for (const ImportedFile& copy : copies)
            if (known.emplace(copy.destination.native(), copy.digest).second)
                recorded.push_back(copy);
    }
}

std::set<QString> ShootChecklist::sourcesOnDisk() const {
    std::set<QString> sources;
    // The empty case is tested apart because `all_of` is true for an empty list.
    for (const auto& [source, copies] : receipts)
        if (verified.contains(source) && !copies.empty() && std::ranges::all_of(copies, stillOnDisk))
            sources.insert(source);
    return sources;
}

QStringList expectedSourceChoices() {
    QStringList choices = cameraChoices();
    if (!choices.contains(audioSource))
        choices.insert(choices.size() - 1, audioSource);
    return choices;
}

void to_json(Json& json, const ShootChecklist& checklist) {
    checklistFields(json, checklist, put);
}

void from_json(const Json& json, ShootChecklist& checklist) {
    checklistFields(json, checklist, take);
}

} // namespace velmora
