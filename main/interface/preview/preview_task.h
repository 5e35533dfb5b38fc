#pragma once

#include "ingest/cancellation.h"
#include "platform/main_queue.h"
#include "platform/workers.h"

#include <functional>

namespace velmora {

/// One request at a time for something that takes reading a clip. The work runs on threads that all previews share,
/// so that closing a view never waits for a slow card. Main thread only.
class PreviewTask {
public:
    /// The clip that the user has just clicked does not queue behind a screenful of tiles.
    enum class Lane { tiles, playback };

    explicit PreviewTask(Lane lane) : lane_(lane) {}
    ~PreviewTask() { cancel(); }

    /// Replaces the current request. `work` must own all it uses. `deliver` gets its result on the main thread, or an
    /// empty result if it threw.
    template <class Work, class Deliver>
    void start(Work work, Deliver deliver) {
        cancel();
        current_ = {};
        workers(lane_).run([work, deliver, request = current_, main = main_.sender()] {
            if (request.cancelled())
                return;
            std::invoke_result_t<Work> result{};
            runGuarded([&] { result = work(); });
            main.post([deliver, request, result] {
                if (!request.cancelled())
                    deliver(result);
            });
        });
    }

    /// Work that has not begun is skipped, and nothing is delivered.
    void cancel() { current_.cancel(); }

private:
    static Workers& workers(Lane lane);

    const Lane lane_;
    Cancellation current_;
    MainQueue main_;
};

} // namespace velmora
