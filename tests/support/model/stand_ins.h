#pragma once

#include "model/services.h"
#include "platform/main_queue.h"
#include "platform/volumes.h"

#include <functional>
#include <optional>
#include <vector>

namespace velmora::test {

/// Ordinary folders that pass for volumes. Mounting and unmounting only announce; the files stay.
class FakeVolumes : public Volumes {
public:
    void mount(const MountedVolume& volume, Arrival arrival = Arrival::justMounted);
    void mountCard(const Path& point) { mount({.point = point, .removable = true}); }
    void unmount(const Path& point);

    std::vector<MountedVolume> mounted() const override { return mounted_; }
    void eject(const Path& point, EjectHandler done) override;

    /// While set, this is the answer to every eject.
    std::optional<QString> refusal;
    std::vector<Path> ejectRequests;

private:
    std::vector<MountedVolume> mounted_;
    MainQueue mainQueue_;
};

/// Answers as it is told to, and notes what it was asked.
class FakePrompts : public Prompts {
public:
    bool confirm(const Question& question) override;
    std::optional<Path> chooseFolder(const FolderRequest& request) override;

    bool accepts = true;
    std::optional<Path> folder;
    /// What happens while a question is open.
    std::function<void()> meanwhile;
    std::vector<Question> questions;
    std::vector<FolderRequest> folderRequests;
};

class FakeCardNotifications : public CardNotifications {
public:
    void cardConnected(const Path& volume) override { connected.push_back(volume); }
    void cardRemoved(const Path& volume) override { removed.push_back(volume); }

    std::vector<Path> connected;
    std::vector<Path> removed;
};

} // namespace velmora::test
