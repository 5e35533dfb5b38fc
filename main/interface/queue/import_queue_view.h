#pragma once

#include "interface/queue/queue_content.h"
#include "widgets/view.h"

namespace velmora {

/// The sheet for watching and running the queue. Each control makes one call of the model, which decides and reports.
class ImportQueueView : public View {
public:
    explicit ImportQueueView(ImportModel& model);

private:
    Element header();
    Stack& emptyState();
    Element footer();
    Element batchButtons();
    void close();

    ImportModel& model_;
    QueueContent content_;
};

} // namespace velmora
