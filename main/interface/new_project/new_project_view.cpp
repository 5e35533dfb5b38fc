/*
 * Asks for a name and creates an empty project from it on a worker thread. The job reports back
 * through the main queue, so the members are touched only on the main thread; success closes the
 * sheet and opens the folder, and failure leaves it open with the reason. `busy_` spans that time
 * and holds back a second job as well as cancelling.
 */
#include "interface/new_project/new_project_view.h"

#include "ingest/projects.h"
#include "model/import_model.h"
#include "platform/desktop.h"
#include "platform/error.h"
#include "widgets/kit.h"

namespace velmora {

NewProjectView::NewProjectView(ImportModel& model) : model_(model) {
    watch(model);
    setFixedWidth(480);
    setContent(column({.spacing = 16, .padding = 28},
        {
            text("New empty project", Style::title2).semibold(),
            text("Create the original template folders without importing any media.").secondary(),
            textField("Property or video name", bindingTo(name_)).large().id("empty-project-name"),
            caption([this] { return pathText(*model_.root); }),
            text([this] { return error_; }, Style::callout).color(UIStyle::red).hiddenIfEmpty(),
            buttons(),
        }));
}

Element NewProjectView::buttons() {
    return row({.spacing = 12},
        {
            button("Cancel", [this] { cancel(); }).shortcut(Qt::Key_Escape).enabledIf([this] { return !busy_; }),
            spacer(),
            spinner().shownIf([this] { return busy_; }),
            button("Create project", [this] { create(); }).prominent().shortcut(Qt::Key_Return).enabledIf([this] {
                return canCreate();
            }),
        });
}

bool NewProjectView::canCreate() const {
    // A name of nothing but spaces counts as empty, though `create` passes the text on untrimmed.
    return !busy_ && !name_.trimmed().isEmpty();
}

void NewProjectView::create() {
    // A second key press can arrive before the refresh that disables the buttons.
    if (!canCreate())
        return;
    busy_ = true;
    error_.clear();
    // Name and root are copied on the main thread, since the job must not read the view's or the
    // model's state from the worker.
    worker_.run([this, name = name_, root = *model_.root, main = mainQueue_.sender()] {
        try {
            // The project is made while the lambda's capture is initialised, so still on the
            // worker and inside the `try`; only the finished path is posted.
            main.post([this, project = createProject(name, root)] { created(project); });
        } catch (const std::exception& error) {
            main.post([this, reason = errorText(error)] { failed(reason); });
        }
    });
}

void NewProjectView::created(const Path& project) {
    busy_ = false;
    model_.refreshProjects();
    model_.showNewProject = false;
    openInDefaultApplication(project);
}

void NewProjectView::failed(const QString& reason) {
    busy_ = false;
    error_ = reason;
    // `busy_` and `error_` are plain members, and nothing in the model has changed here, so the
    // view has to ask for its refresh itself.
    refreshSoon();
}

void NewProjectView::cancel() {
    if (!busy_)
        model_.showNewProject = false;
}

} // namespace velmora
