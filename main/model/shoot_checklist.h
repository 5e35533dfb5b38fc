#pragma once

#include "ingest/import_records.h"
#include "platform/json_fwd.h"

#include <QString>
#include <QStringList>

#include <map>
#include <set>
#include <vector>

namespace velmora {

/// Sound files count as this source, whichever camera they came with.
inline constexpr auto audioSource = "Audio";

/// Which sources (camera names and "Audio") the user expects for one shoot, and which have arrived.
struct ShootChecklist {
    using Receipts = std::map<QString, std::vector<ImportedFile>>;

    std::set<QString> expected;
    std::set<QString> verified;
    Receipts receipts;

    /// Ticks the sources off. A copy that is on record already, with the same digest, is not added again.
    void record(const Receipts& arrived);

    /// The verified sources whose recorded copies are all still on the disk, at their size. Any thread.
    std::set<QString> sourcesOnDisk() const;

    bool operator==(const ShootChecklist&) const = default;
};

/// By shoot key.
using Checklists = std::map<QString, ShootChecklist>;

/// The camera choices, with "Audio" before the last unless it is among them.
QStringList expectedSourceChoices();

void to_json(Json& json, const ShootChecklist& checklist);
void from_json(const Json& json, ShootChecklist& checklist);

} // namespace velmora
