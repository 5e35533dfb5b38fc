#pragma once

#include "model/import_job.h"
#include "widgets/symbol.h"
#include "widgets/ui_style.h"

#include <QString>

#include <optional>

// What the queue sheet says and allows. A line that is empty is not shown.

namespace velmora {

class ImportModel;

Symbol statusIcon(JobStatus status);
Color statusColor(JobStatus status);

struct JobRowContent {
    Uuid id;
    QString name;
    JobStatus status = JobStatus::waiting;
    QString destination;
    QString source;
    QString media;
    QString options;
    QString backup;
    std::optional<double> progress;
    QString message;
    bool canRetryWithoutProxies = false;
    bool canRemove = false;
};

JobRowContent jobRowContent(const ImportModel& model, const ImportJob& job);

struct QueueContent {
    QString tally;
    /// Under the progress bar of a running batch.
    QString activity;
    QString startTitle;
    bool canStart = false;
    bool canClear = false;
};

QueueContent queueContent(const ImportModel& model);

} // namespace velmora
