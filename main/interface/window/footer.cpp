/*
 * Builds the bottom strip of the main window: an error banner, a progress bar and a status row
 * with the buttons that suit the moment. All button groups are built once, and footerActions
 * decides which of them is visible from the busy state and the selected shoot. The closures look
 * up the shoot each time, so a change of selection needs no rebuilding.
 */
#include "interface/window/regions.h"
#include "interface/window/wording.h"
#include "platform/desktop.h"
#include "widgets/kit.h"

namespace velmora {
namespace {

/// The orange of text is dark enough to read, and would tint a surface brown.
constexpr Color amber = QColor(255, 149, 0);

// The text falls back to an empty string, so reading it without an error does no harm. Dismissing
// resets the error, which also hides the banner through the condition in `footer`.
Stack& errorBanner(ImportModel& model) {
    Stack& banner = row({.padding = 10, .align = Align::start},
        {
            symbolView(Symbol("exclamationmark.triangle")).color(UIStyle::orange),
            text([&model] { return model.error->value_or(QString()); }, Style::callout).selectable(),
            spacer(12),
            button("Dismiss", [&model] { model.error = std::nullopt; }).link(),
        });
    return banner.background(amber.opacity(0.08F), 6).border(amber.opacity(0.4F));
}

// One button stops two kinds of work: a running queue is paused, anything else is cancelled
// through the token. The choice is made on the click, so it follows the state at that moment.
Button& stopButton(ImportModel& model) {
    const auto stop = [&model] {
        if (*model.queueRunning)
            model.pauseQueue();
        else
            model.cancellation.cancel();
    };
    return button([&model] { return *model.queueRunning ? "Pause imports" : "Stop"; }, stop).large().id("stop-import");
}

Stack& importedButtons(const ImportModel& model) {
    // The shoot is looked up on the click and may be null by then, in which case nothing opens.
    const auto openProject = [&model] {
        // The folder has the name without the blanks around it.
        if (const ShootGroup* shoot = model.current())
            openInDefaultApplication(*model.root / toPath(shoot->name.trimmed()));
    };
    return row({
        button("View import report", [&model] { openInDefaultApplication(model.reportURL()); }).large(),
        button("Open project", openProject).prominent().large(),
    });
}

Stack& approvalButtons(ImportModel& model) {
    const auto title = [&model] { return model.queuePendingCount() > 0 ? "Add & start batch" : "Import this shoot"; };
    // Needs a selected shoot, as `current()` is dereferenced. statusRow offers these buttons only
    // for `approve`, which footerActions returns only for a shoot that is not null.
    const auto complete = [&model] {
        const ShootGroup& shoot = *model.current();
        return canApprove(shoot, model.summary(shoot), model.sourceAvailable());
    };
    Button& enqueue = button("Add to queue", [&model] { model.enqueueCurrent(); }).large().id("enqueue-current");
    Button& confirm = button(title, [&model] { model.importCurrent(); }).prominent().large().id("confirm-import");
    return row({enqueue, confirm.shortcut(Qt::CTRL | Qt::Key_Return)}).enabledIf(complete);
}

Stack& statusRow(ImportModel& model) {
    // Makes the visibility condition for one button group. As footerActions returns a single
    // value, at most one group matches, and `none` leaves the status text alone.
    const auto offers = [&model](FooterActions actions) {
        return [&model, actions] { return footerActions(model.busy(), model.current()) == actions; };
    };
    return row({.spacing = 20},
        {
            column({.spacing = 4},
                {
                    text(model.status, Style::callout).lines(3).selectable(),
                    caption([&model] { return pathText(*model.root); }).lines(1, Qt::ElideMiddle),
                })
                .expanding(),
            stopButton(model).shownIf(offers(FooterActions::stop)),
            importedButtons(model).shownIf(offers(FooterActions::imported)),
            button("View queued shoot", [&model] { model.showQueue = true; })
                .prominent()
                .large()
                .shownIf(offers(FooterActions::queued)),
            approvalButtons(model).shownIf(offers(FooterActions::approve)),
        });
}

} // namespace

Stack& footer(ImportModel& model) {
    const auto importing = [&model] { return *model.importing; };
    return column({.spacing = 8, .padding = {UIStyle::inset, 16}},
        {
            errorBanner(model).shownIf([&model] { return model.error->has_value(); }),
            progressBar(model.progress).accessibleLabel("Import progress").shownIf(importing),
            statusRow(model),
        });
}

} // namespace velmora
