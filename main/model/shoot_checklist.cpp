#include "model/shoot_checklist.h"

#include "ingest/prefs.h"
#include "platform/file_info.h"
#include "platform/json.h"

#include <algorithm>

namespace velmora {
namespace {

bool stillOnDisk(const ImportedFile& copy) {
    const auto info = tryFileInfo(copy.destination);
    return info && info->type == FileType::regular && info->bytes == copy.bytes;
}

void checklistFields(auto& json, auto& checklist, auto field) {
    field(json, "expected", checklist.expected);
    field(json, "verified", checklist.verified);
    field(json, "receipts", checklist.receipts);
}

} // namespace

std::set<QString> ShootChecklist::sourcesOnDisk() const {
    std::set<QString> sources;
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
