#pragma once

#include "menubar/launch_options.h"
#include "menubar/panel/popover_root.h"

#include <QObject>

#include <memory>

namespace velmora {

/// Works the interface as the launch options ask: reviews a source, records the panel, fills in the form and copies.
class ScriptedRun final : private QObject {
public:
    ScriptedRun(ImportModel& model, PopoverState& state, Prompts& prompts)
        : model_(model), state_(state), prompts_(prompts) {}

    /// Call it once. Without such options it does nothing.
    void start(const LaunchOptions& options);

private:
    void after(Seconds delay, std::function<void()> step);
    void record(const std::string& prefix);
    void recordFrame(const std::string& prefix);
    void openForm(const QString& name, bool reportCalendar, bool create);
    void printCalendarLine() const;
    void copyShoot(const Uuid& id);

    ImportModel& model_;
    PopoverState& state_;
    Prompts& prompts_;
    /// A second panel that never reaches the screen, so that frames do not depend on the real one being open.
    std::unique_ptr<PopoverRoot> recorded_;
    int frame_ = 0;
};

} // namespace velmora
