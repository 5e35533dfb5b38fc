#pragma once

#include "model/import_job.h"
#include "model/shoot_checklist.h"

#include <vector>

// The model's two state files. A missing file reads as empty; one that cannot be read makes `load` throw a
// `ProjectError`, and is left as it is. `save` makes the folder and replaces the file whole, or throws and leaves the
// old one. No lock guards them: the running application is their only writer.

namespace velmora {

struct QueueStore {
    Path url;

    /// In queue order. A job that was running when the file was written comes back paused.
    std::vector<ImportJob> load() const;
    void save(const std::vector<ImportJob>& jobs) const;
};

struct ChecklistStore {
    Path url;

    Checklists load() const;
    void save(const Checklists& checklists) const;
};

} // namespace velmora
