/*
 * Builds the left column of the main window: the source with its buttons, the list of shoots, a
 * button that queues the named ones, and the state of the card watcher. The elements are made once
 * and hold closures over the model; conditions hide the parts that have nothing to show. Rows find
 * their shoot by position at each read and report clicks by id. Controls that start work or change
 * the selection are disabled while the model is busy.
 */
#include "interface/window/regions.h"
#include "interface/window/wording.h"
#include "platform/labels.h"
#include "widgets/kit.h"

namespace velmora {
namespace {

constexpr int margin = 20;
constexpr int spacing = 16;
constexpr Color sidebarTint = UIStyle::secondarySurface.opacity(0.4F);

// Each entry keeps its own copy of the path, since the list of pending cards may change while the
// menu is open.
std::vector<MenuEntry> pendingCardEntries(ImportModel& model) {
    std::vector<MenuEntry> entries;
    for (const Path& card : *model.pendingCards)
        entries.push_back({fileName(card), [&model, card] { model.scan(card); }});
    return entries;
}

Stack& sourceBlock(ImportModel& model) {
    const auto title = [&model] { return *model.source ? fileName(**model.source) : "Your media"; };
    const auto otherCards = [&model] { return "Other cards (" + QString::number(model.pendingCards->size()) + ")"; };
    // The button is hidden without a source, but the check also keeps the dereference valid if the
    // source has gone by the time of the click.
    const auto rescan = [&model] {
        if (*model.source)
            model.scan(**model.source);
    };
    Stack& actions = column({
        button("Choose card or folder…", [&model] { model.chooseSource(); }).expanding().id("choose-source"),
        button("Scan again", rescan).expanding().shownIf([&model] { return model.source->has_value(); }),
        menuButton(otherCards, [&model] { return pendingCardEntries(model); })
            .trailingSymbol("chevron.down")
            .expanding()
            .shownIf([&model] { return !model.pendingCards->empty(); }),
    });
    return column({.padding = {margin, 24, margin, 0}},
        {
            text(title, Style::headline).symbol(Symbol("sdcard"), UIStyle::accent).lines(2, Qt::ElideMiddle),
            actions.enabledIf(isIdle(model)),
        });
}

// The order matters: an imported shoot that still has a job id gets the checkmark, not the tray.
Symbol statusSymbol(const ShootGroup& shoot) {
    if (shoot.imported)
        return "checkmark.circle.fill";
    return shoot.queuedJobID ? Symbol("tray.full") : Symbol("film");
}

TileButton& shootRow(ImportModel& model, size_t position) {
    // Looks the shoot up at each call, because a stored reference would dangle once the list of
    // groups is replaced. The position must be within the list, or `at` throws.
    const auto shoot = [&model, position]() -> const ShootGroup& { return model.groups->at(position); };
    // With no shoot selected the comparison is false for each row, so none is highlighted.
    const auto highlight = [&model, shoot] {
        return shoot().id == *model.selectedID ? UIStyle::accent.opacity(0.14F) : UIStyle::clear;
    };
    const auto title = [shoot, position] { return shootRowTitle(shoot(), position); };
    const auto tint = [shoot] { return shoot().imported ? UIStyle::green : UIStyle::secondary; };

    SymbolView& status = symbolView([shoot] { return statusSymbol(shoot()); }).color(tint);
    Stack& facts = column({.spacing = 5},
        {
            text(title).semibold().lines(2),
            caption([&model, shoot] { return dateLabel(model.summary(shoot()).first); }),
            caption([&model, shoot] { return shootRowCount(shoot(), model.summary(shoot())); }),
        });
    Stack& face = row({.spacing = 10, .padding = 12, .align = Align::start}, {status, facts.expanding()});
    TileButton& tile = tileButton(face.background(highlight, 8), [&model, shoot] { model.select(shoot().id); });
    // Ids count from one, as the fallback titles do: position 0 gives "shoot-1" beside "Shoot 1".
    return tile.accessibleLabel(title).id("shoot-" + QString::number(position + 1));
}

Stack& shootList(ImportModel& model) {
    // The list gets a count and a function that builds a row for a position, and the count is read
    // from the model rather than fixed here.
    LazyList& rows = lazyList([&model] { return model.groups->size(); },
        [&model](size_t position) -> Element { return shootRow(model, position); });
    // Disabling the rows keeps the selection from being changed here while a scan or an import
    // runs.
    rows.spacing(4).enabledIf(isIdle(model));
    return column({.spacing = spacing},
        {
            box(caption("SHOOT GROUPS").semibold(), {margin, 0}),
            scrollView(box(rows, {8, 0})).fadingEdges(sidebarTint),
        });
}

// Reads only the `monitor` flag, the same one that the settings checkbox sets, so text and symbol
// change together.
Stack& watcherState(const ImportModel& model) {
    return column({.spacing = 6, .padding = margin},
        {
            caption([&model] { return *model.monitor ? "Watching for cards" : "Card detection paused"; })
                .medium()
                .symbol([&model] { return *model.monitor ? Symbol("circle.inset.filled") : Symbol("pause.circle"); }),
            text("Closing this window keeps the watcher running. Quit from the menu bar to stop it.", Style::caption2)
                .secondary(),
        });
}

} // namespace

Stack& sidebar(ImportModel& model) {
    Button& enqueueAll = button("Add all named shoots to queue", [&model] { model.enqueueAllReviewed(); });
    enqueueAll.small().expanding().enabledIf(isIdle(model)).id("enqueue-all");
    // The spacer appears only when there are no groups: it then takes the room of the list and
    // keeps the watcher's state at the bottom.
    Stack& content = column({.spacing = spacing},
        {
            sourceBlock(model),
            box(spinner(), {margin, 0}).shownIf([&model] { return *model.scanning; }),
            shootList(model).shownIf([&model] { return !model.groups->empty(); }),
            box(enqueueAll, {margin, 0}).shownIf([&model] { return offersEnqueueAll(*model.groups); }),
            spacer().shownIf([&model] { return model.groups->empty(); }),
            watcherState(model),
        });
    return content.background(sidebarTint).fixedWidth(240);
}

} // namespace velmora
