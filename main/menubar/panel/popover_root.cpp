/*
 * Switches the panel between the form and the card panel and fits the window to whichever shows. A
 * refresh settles showsForm_, and both the visibility conditions and the width depend on it.
 * Subclasses decide in fit how the size is applied.
 */
#include "menubar/panel/popover_root.h"

#include "ingest/prefs.h"
#include "menubar/panel/animation.h"
#include "menubar/panel/card_panel.h"
#include "menubar/panel/glass.h"
#include "menubar/panel/new_shoot_form.h"

#include <QEvent>
#include <QPainter>

namespace velmora {
namespace {

constexpr int cardPanelWidth = 400;
constexpr int formWidth = 460;

} // namespace

PopoverRoot::PopoverRoot(ImportModel& model, PopoverState& state, Prompts& prompts) : model_(model), state_(state) {
    setPalette(panelPalette());
    watch(model);
    watch(model.calendar);
    watch(state);
    watch(Prefs::store());

    auto* form = new NewShootForm(model, state);
    auto* cardPanel = new CardPanel(model, state, prompts);
    // One decision serves both screens, so exactly one is meant to show. The form is also told
    // when there is no shoot, which makes it drop the last one.
    onRefresh([this, form] {
        const auto shoot = shootToFile();
        showsForm_ = shoot.has_value();
        form->present(shoot);
    });
    setContent(column({
        form->shownIf([this] { return showsForm_; }),
        cardPanel->shownIf([this] { return !showsForm_; }),
    }));
}

void PopoverRoot::bringUpToDate() {
    // Must precede the measuring, as the refresh decides which width applies.
    refreshNow();
    fit(contentSize());
}

bool PopoverRoot::event(QEvent* event) {
    // Qt sends this when the layout has changed, for example when a row appears.
    if (event->type() == QEvent::LayoutRequest)
        fit(contentSize());
    return View::event(event);
}

void PopoverRoot::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    if (offscreenPreview)
        paintPreviewGlass(painter, rect());
    else
        paintGlassBackground(painter, rect(), blurred_);
}

std::optional<Uuid> PopoverRoot::shootToFile() const {
    const ShootGroup* shoot = model_.current();
    // A shoot that is locked while the form is open sends the panel back to the card.
    return *state_.showForm && shoot && !isLocked(*shoot) ? std::optional(shoot->id) : std::nullopt;
}

QSize PopoverRoot::contentSize() const {
    const int width = showsForm_ ? formWidth : cardPanelWidth;
    return {width, heightForWidth(width)};
}

} // namespace velmora
