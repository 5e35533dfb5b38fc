#pragma once

#include "interface/queue/queue_content.h"
#include "widgets/stack.h"

namespace velmora {

/// Whichever job stands at `position` in the queue, with a divider under it unless it is the last.
class JobRow : public Stack {
public:
    JobRow(ImportModel& model, size_t position);

private:
    Element number();
    Element titleLine();
    Element details();
    Element removeButton();

    ImportModel& model_;
    const size_t position_;
    /// As of the last refresh, so that a button acts on the job that is shown beside it.
    JobRowContent job_;
};

} // namespace velmora
