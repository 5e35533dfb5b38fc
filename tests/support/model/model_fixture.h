#pragma once

#include "model/import_model.h"
#include "support/model/stand_ins.h"
#include "support/sandbox.h"

#include <memory>
#include <string>
#include <vector>

namespace velmora::test {

/// 4 March 2025, 10:00 UTC.
inline constexpr Time shootMorning =
    std::chrono::sys_days(std::chrono::year(2025) / std::chrono::March / 4) + std::chrono::hours(10);

/// A real model over a temporary card and projects folder, with stand-ins for the desktop. Its watcher is started, and
/// nothing is mounted. Derive a test's fixture from it, or keep one as a member.
///
/// Whatever waits here runs the event loop, and throws if the wait is in vain.
class ModelFixture {
public:
    ModelFixture();

    /// Writes a file below the card's DCIM folder, with a content of its own, and returns it as a scan would.
    MediaClip addClip(const std::string& name, Time recorded = shootMorning) const;

    /// A shoot of new clips, a minute apart.
    ShootGroup makeShoot(const QString& name, const std::vector<std::string>& clips, Time start = shootMorning) const;

    /// A shoot of many clips that exist in memory only.
    ShootGroup makeLargeShoot(const QString& name, int clips) const;

    /// Leaves the model as a scan of the card would that found these shoots, and selects the first.
    void review(std::vector<ShootGroup> shoots);

    /// A real scan, to its end.
    void scanCard();

    /// True if every shoot of the review that is not locked was queued.
    bool approveAll();

    /// Starts or resumes the queue, and waits for the batch to end.
    void runBatch();
    void waitUntilIdle();

    /// Starts a card check and waits for its answer.
    CardCheck checkedCard();

    /// Replaces the model by a new one over the same folders, as the next launch would.
    void relaunch();

    const ShootGroup& shootAt(size_t index) const { return model->groups->at(index); }
    const ImportJob& jobAt(size_t index) const { return model->jobs->at(index); }

    const TempFolder folder;
    /// Change these before `relaunch` to have the model work elsewhere.
    Path card = folder / "Card";
    /// Holds a template.
    Path projects = folder / "Projects";
    Path ledger = folder / "Support/imports.json";

    FakeVolumes volumes;
    FakePrompts prompts;
    FakeCardNotifications notifications;
    std::unique_ptr<ImportModel> model;
};

} // namespace velmora::test
