#pragma once

#include "ingest/project_error.h"

#include <atomic>
#include <memory>

namespace velmora {

/// The stop signal for one scan or job. Copies share one flag; any thread may set or poll it, and it is never cleared.
class Cancellation {
public:
    void cancel() const { *flag_ = true; }
    bool cancelled() const { return *flag_; }

    void check() const {
        if (cancelled())
            throw fail("Stopped. Verified files are kept. Import again to continue; originals are unchanged.");
    }

private:
    std::shared_ptr<std::atomic<bool>> flag_ = std::make_shared<std::atomic<bool>>(false);
};

} // namespace velmora
