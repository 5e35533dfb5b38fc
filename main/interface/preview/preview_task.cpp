#include "interface/preview/preview_task.h"

#include <QCoreApplication>

#include <optional>

namespace velmora {
namespace {

/// Few threads: a card reads no faster for more, and a raw photo takes hundreds of megabytes while it is decoded.
struct Pools {
    Workers tiles{"Velmora.stills", 3};
    Workers playback{"Velmora.preview", 2};
};

std::optional<Pools> pools;

} // namespace

Workers& PreviewTask::workers(Lane lane) {
    if (!pools) {
        pools.emplace();
        // They end with the application object, while the cache and Qt's image plug-ins are still there.
        qAddPostRoutine([] { pools.reset(); });
    }
    return lane == Lane::tiles ? pools->tiles : pools->playback;
}

} // namespace velmora
