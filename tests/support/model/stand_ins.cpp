/*
 * Implements the volumes and prompts that tests control. Volumes are entries in a list, which is
 * updated before listeners hear of it.
 */
#include "support/model/stand_ins.h"

namespace velmora::test {

void FakeVolumes::mount(const MountedVolume& volume, Arrival arrival) {
    // Mounting at a point already in use replaces its volume, so no point is listed twice.
    std::erase_if(mounted_, [&](const MountedVolume& other) { return other.point == volume.point; });
    mounted_.push_back(volume);
    announceMount(volume, arrival);
}

void FakeVolumes::unmount(const Path& point) {
    std::erase_if(mounted_, [&](const MountedVolume& volume) { return volume.point == point; });
    announceUnmount(point);
}

void FakeVolumes::eject(const Path& point, EjectHandler done) {
    ejectRequests.push_back(point);
    mainQueue_.post([this, point, done = std::move(done)] {
        // The refusal is read when the posted function runs, not when the eject is requested.
        if (!refusal)
            unmount(point);
        done(refusal);
    });
}

bool FakePrompts::confirm(const Question& question) {
    questions.push_back(question);
    // Runs before the answer is read, so it can still change it.
    if (meanwhile)
        meanwhile();
    return accepts;
}

std::optional<Path> FakePrompts::chooseFolder(const FolderRequest& request) {
    folderRequests.push_back(request);
    if (meanwhile)
        meanwhile();
    return folder;
}

} // namespace velmora::test
