/*
 * Puts the sections of the review form together and keeps them on the model's selected shoot. The
 * sections are built once and read through the shared `shoot_`, so changing its id is enough to
 * make them show another shoot. What belongs to the view, such as the open folds and the typed
 * offset, is reset on that change.
 */
#include "interface/review/group_detail.h"

#include "interface/review/sections.h"
#include "interface/review/wording.h"
#include "widgets/kit.h"

namespace velmora {
namespace {

/// In a wider window the previews would push all else out of view.
constexpr int widestForm = 960;

} // namespace

// `form()` runs while `scroller_` is being initialised and binds to the members declared before
// it, so `scroller_` must stay last in the class.
GroupDetail::GroupDetail(ImportModel& model)
    : shoot_(model), scroller_(scrollView(column({.align = Align::center}, {form().maxWidth(widestForm)}))) {
    onRefresh([this] { followSelection(); });
    add(scroller_.id("review-form"));
}

Stack& GroupDetail::form() {
    Stack& options = importOptionsView(shoot_.binding(&ShootGroup::sortMedia), shoot_.binding(&ShootGroup::proxyPreset),
        [this] { return shoot_->camera; });
    Text& timingTitle = text("Change timing or grouping", Style::callout).medium();
    Text& clipsTitle = text([this] { return clipSectionTitle(*shoot_, shoot_.summary()); }, Style::callout).medium();
    Stack& timing = disclosure(timingTitle, timingSection(shoot_, offsetText_), bindingTo(changeExpanded_));
    Stack& clips = disclosure(clipsTitle, clipList(shoot_), bindingTo(clipsExpanded_));

    return column({.spacing = UIStyle::section, .padding = UIStyle::inset},
        {
            shootOverview(shoot_),
            destinationSection(shoot_),
            options.enabledIf(shoot_.editable()),
            divider(),
            shootChecklistView(shoot_),
            divider(),
            timing.enabledIf(shoot_.editable()),
            clips.enabledIf(shoot_.editable()),
        });
}

// Runs on each refresh. No selection becomes the null id, and coming from it resets nothing: the
// folds, the offset text and the scroll position are reset only when one shoot replaces another or
// the selection is cleared.
void GroupDetail::followSelection() {
    const Uuid selected = shoot_.model.selectedID->value_or(Uuid());
    const Uuid before = std::exchange(shoot_.id, selected);
    if (before == selected || before.isNull())
        return;
    changeExpanded_ = false;
    clipsExpanded_ = false;
    offsetText_ = QString::number(static_cast<int>(*shoot_.model.clockMinutes));
    scroller_.scrollToTop();
}

} // namespace velmora
