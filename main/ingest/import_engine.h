#pragma once

#include "ingest/cancellation.h"
#include "ingest/import_history.h"
#include "ingest/import_records.h"

#include <functional>

namespace velmora {

/// Carries out import plans against one history file. It keeps nothing between runs.
class ImportEngine {
public:
    /// The fraction of the whole run that is done, and a status line. Called on the thread of the run.
    using Progress = std::function<void(double fraction, const QString& status)>;

    explicit ImportEngine(Path ledgerURL = defaultLedgerURL()) : ledgerURL_(std::move(ledgerURL)) {}

    const Path& ledgerURL() const { return ledgerURL_; }

    /// Gives every file of the plan a copy, new or found, that this run has read back from the disk and that will
    /// outlast a power cut, and only then a receipt. The source is only read and no file is ever replaced. Blocks.
    ///
    /// Throws `ProjectError` or `SystemError`. What was verified until then stays, and the same plan continues from
    /// there.
    ImportResult run(const ImportPlan& plan, const Cancellation& cancel = {}, const Progress& progress = {}) const;

private:
    Path ledgerURL_;
};

} // namespace velmora
