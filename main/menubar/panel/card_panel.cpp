/*
 * Lays out the panel's main screen and keeps it in step with the model. The elements are built
 * once; each refresh replaces the card_ and projects_ snapshots, from which the light, the status
 * line, the projects row and the actions are drawn. Only the rows for waiting cards are made anew,
 * when their list changes. Folder questions go through prompts_, and opening the window or closing
 * the panel goes through state_.
 */
#include "menubar/panel/card_panel.h"

#include "ingest/prefs.h"
#include "menubar/panel/controls.h"
#include "menubar/panel/lights.h"
#include "platform/file_info.h"

namespace velmora {
namespace {

constexpr int rowSpacing = 10;

// Grey means no card. A card that safe() does not vouch for gets one muted tone whatever the
// reason, and the status line beside the orb tells which it is.
QColor orbColor(const CardStatus& card) {
    if (!card.hasCard)
        return QColor::fromRgbF(0.55F, 0.55F, 0.55F);
    return card.safe() ? popGreen : QColor::fromRgbF(0.61F, 0.78F, 0.62F);
}

} // namespace

CardPanel::CardPanel(ImportModel& model, PopoverState& state, Prompts& prompts)
    : model_(model), state_(state), prompts_(prompts) {
    // The closures below capture `this` and not values, so replacing the two snapshots here is
    // enough to change what they return.
    onRefresh([this] {
        card_ = CardStatus::of(model_);
        projects_ = ProjectsRow::of(model_);
    });
    // The halo already fills part of the gap under the header, so only the remainder is added: a
    // lower halo of 4 would leave 10 - 4 = 6.
    setContent(column({.spacing = rowSpacing - Orb::halo.bottom(), .padding = 12},
        {
            header(),
            column({.spacing = rowSpacing},
                {
                    actions(),
                    box(errorLine(model_.error), {6, 0}).shownIf([this] { return model_.error->has_value(); }),
                    projectsBox(),
                    bottomBar(),
                }),
        }));
}

/// The paddings leave out what the orb's halo already takes.
Element CardPanel::header() {
    constexpr QMargins halo = Orb::halo;
    // At a glance, a line that holds only "format" reads as an order.
    const QStringList verdicts{"Don't format.", "Safe to format"};
    // The verdicts must match the wording in CardStatus::statusText() to the letter, full stop
    // included, or they no longer name a phrase in that line to be kept together.
    return row(
        {.spacing = 14 - halo.right(), .padding = {6 - halo.left(), 6 - halo.top(), 6, 0}, .align = Align::start},
        {
            (new Orb([this] { return orbColor(card_); }))->id("card-light"),
            column({.spacing = 3, .padding = {0, halo.top(), 0, halo.bottom()}},
                {
                    text([this] { return card_.title(); }, 14).semibold().symbol(Symbol("sdcard")).id("card-title"),
                    text([this] { return card_.statusText(); }, 13)
                        .color(white(0.85F))
                        .unbroken(verdicts)
                        .id("card-status"),
                })
                .expanding(),
        });
}

Element CardPanel::projectsBox() {
    return glassCard(column({.spacing = 6, .padding = 12},
        {
            text("Projects go to", 12).medium().color(white(0.75F)),
            projectsRow(),
            pendingCards(),
        }));
}

Element CardPanel::projectsRow() {
    return row({
        text([this] { return projects_.title; }, 13).medium().symbol(Symbol("externaldrive")).lines(1, Qt::ElideMiddle),
        text([this] { return projects_.note; }, 12).lines(1).hiddenIfEmpty().color([this] {
            return projects_.notFound ? popWarning : white(0.7F);
        }),
        spacer(),
        textButton([this] { return projects_.button; }, 12, [this] { chooseProjectsFolder(); }).enabledIf([this] {
            return !card_.busy;
        }),
    });
}

Element CardPanel::pendingCards() {
    const auto rowFor = [this](const Path& card) -> Element {
        // The button keeps its own copy of the path, because listedCards_ is overwritten when the
        // list changes.
        Button& check = textButton("Check this card", 12, [this, card] { model_.scan(card); });
        check.title().weight(QFont::Normal);
        return row({
            text(fileName(card), 13).medium().symbol(Symbol("sdcard")),
            spacer(),
            check.enabledIf([this] { return !card_.busy; }).id("check-" + pathText(card)),
        });
    };
    Stack& rows = column({.spacing = 6}, {}).shownIf([this] { return !model_.pendingCards->empty(); });
    return rows.onRefresh([this, &rows, rowFor] {
        // An unchanged list keeps its rows, so an ordinary refresh does not destroy a button that
        // has the focus or is being pressed. Both lists start out comparable: no rows yet, and
        // listedCards_ empty.
        if (listedCards_ == *model_.pendingCards)
            return;
        listedCards_ = *model_.pendingCards;
        rows.clear();
        for (const Path& card : listedCards_)
            rows.add(rowFor(card));
    });
}

Element CardPanel::bottomBar() {
    const auto openSettings = [this] {
        // Set before the window is opened, so that the request for the settings is already there
        // when it comes up.
        model_.showSettings = true;
        state_.openWindow();
    };
    Button& gear =
        textButton("", 13, openSettings).symbol(Symbol("gearshape")).help("Settings").accessibleLabel("Settings");
    return row({.padding = {6, 0, 6, 2}},
        {
            textButton("Open Velmora", 13, [this] { state_.openWindow(); }),
            spacer(),
            gear.color(white(0.9F)),
            textButton("Close", 13, [this] { state_.close(); }).color(white(0.9F)),
        });
}

void CardPanel::chooseProjectsFolder() {
    // Starts from the current projects folder. A cancelled chooser or a refusal by the model
    // leaves the stored template and the project list as they were.
    const auto folder = prompts_.chooseFolder({.message = "Choose the folder your video projects live in.",
        .prompt = "Use this folder",
        .start = *model_.root});
    // After a refusal the template must stay as well: a batch may have begun while the chooser was open.
    if (!folder || !model_.useProjectsFolder(*folder))
        return;
    // Removed before templateFolder() is asked below, so that the check is not answered by the
    // template path stored for the previous folder. The projects are then read again for the new
    // one.
    Prefs::store().remove(Prefs::Key::templatePath);
    model_.refreshProjects();
    if (!pathExists(Prefs::templateFolder()))
        model_.error = "This folder has no template yet. Open Settings (the gear) and choose or create one.";
}

} // namespace velmora
