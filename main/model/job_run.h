#pragma once

#include "ingest/import_engine.h"
#include "model/import_model.h"
#include "proxies/proxy_engine.h"

namespace velmora {

/// The road of one job, from the check of its sources to its proxies. Made on the main thread and run on a worker,
/// which reaches the model only through the main queue: waiting at each checkpoint, and posting its progress.
class ImportModel::JobRun {
public:
    JobRun(ImportModel& model, ImportJob job);

    /// The first error ends the road. A job that is run again takes all of it again.
    ProxyResult run() const;

private:
    Path prepareProject() const;
    ImportResult copyFiles(const Path& project) const;
    ProxyResult makeProxies(const Path& project, const ImportResult& copies) const;
    /// Maps an engine's progress onto a stretch of the job's.
    ImportEngine::Progress progressOver(double start, double share) const;

    // The checkpoints, in their order. Main thread; a failed save is thrown back to the worker.
    std::optional<QString> dependencyIdentity() const;
    void recordPreparedProject(const std::optional<QString>& identity) const;
    void recordCopiedJob(const ImportResult& copies, const ShootChecklist::Receipts& arrived) const;
    void switchToProxies() const;

    ImportModel& model_;
    const MainQueue::Sender main_;
    const ImportJob job_;
    const Path root_;
    const Path ledger_;
    const QString rawFolder_;
    const Cancellation cancel_;
};

} // namespace velmora
