#pragma once

#include "ingest/import_records.h"

#include <optional>

namespace velmora {

/// Where one run of a plan puts its copies. A place that a link leads out of its folder is refused with a
/// `ProjectError`. Nothing is written.
class ImportLayout {
public:
    /// Names the run's card folder. The plan must outlive this object.
    explicit ImportLayout(const ImportPlan& plan);

    /// The place of a sidecar beside `clipCopy`, the file that holds the content of its `clip`.
    Path sidecarPlace(const Path& sidecar, const Path& clip, const Path& clipCopy) const;

    /// The place in the project for a new copy of `file`.
    Path destination(const Path& file, const std::optional<Path>& sidecarPlace) const;

    Path backupPlace(const Path& backupRoot, const Path& file, const QString& digest) const;

private:
    Path pathOnCard(const Path& file) const;

    const ImportPlan& plan_;
    const Path cardFolder_;
};

} // namespace velmora
