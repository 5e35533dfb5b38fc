#pragma once

#include "ingest/import_records.h"
#include "model/import_job.h"
#include "proxies/proxy_engine.h"

#include <QString>

#include <chrono>

// What a batch tells of itself.

namespace velmora {

/// "62m 5s elapsed · …"
QString elapsedLine(std::chrono::seconds elapsed);

/// "12 copied · 3 already imported", and the backups of a job that makes them.
QString copySummary(const ImportJob& job, const ImportResult& copies);

/// The job's `copySummary`, and the proxies of a job that makes them.
QString successText(const ImportJob& job, const ProxyResult& proxies);

/// The content of last-import.txt, for a job that is done.
QString importReport(const ImportJob& job, const ProxyResult& proxies);

} // namespace velmora
