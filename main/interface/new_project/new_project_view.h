#pragma once

#include "platform/main_queue.h"
#include "platform/path.h"
#include "platform/workers.h"
#include "widgets/view.h"

namespace velmora {

class ImportModel;

/// The sheet for making a project from the template without importing anything into it.
class NewProjectView : public View {
public:
    explicit NewProjectView(ImportModel& model);

private:
    Element buttons();
    bool canCreate() const;
    void create();
    void created(const Path& project);
    void failed(const QString& reason);
    void cancel();

    ImportModel& model_;
    QString name_;
    QString error_;
    bool busy_ = false;
    Workers worker_{"Velmora.project", 1};
    MainQueue mainQueue_;
};

} // namespace velmora
