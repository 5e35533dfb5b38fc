/*
 * Builds the head of the review form: what the shoot is, a look at its first and last clip, the
 * way to the clip browser, and the notes that apply at the moment. The parts are all created once,
 * and conditions on the shoot, its summary and the model decide which are seen. Nothing here
 * changes the shoot; the one button raises a flag in the model.
 */
#include "interface/preview/clip_preview.h"
#include "interface/review/sections.h"
#include "interface/review/wording.h"
#include "widgets/kit.h"

namespace velmora {
namespace {

Stack& titleRow(const ShownShoot& shoot) {
    const auto imported = [&shoot] { return shoot->imported; };
    // Sized by the title font so that the seal matches large text.
    SymbolView& seal = symbolView(Symbol("checkmark.seal.fill"), interfaceFont(Style::title).pixelSize());
    return row({.align = Align::start},
        {
            column({.spacing = 6},
                {
                    text([&shoot] { return reviewTitle(*shoot); }, 24).semibold(),
                    text([&shoot] { return summaryLine(shoot.summary()); }, Style::callout).secondary(),
                })
                .expanding(),
            seal.color(UIStyle::green).shownIf(imported),
        });
}

Stack& preview(const ShownShoot& shoot, const QString& label, bool last) {
    // Finds the clip anew on each call, since the ends are indexes that move when clips are added,
    // split off or moved. It needs a summary with previews: `value()` throws without one, which is
    // why shootOverview shows the pair only when there are some. The reference points into the
    // shoot's clips and holds until they change.
    const auto clip = [&shoot, last]() -> const MediaClip& {
        const ShootSummary::Ends ends = shoot.summary().previews.value();
        return shoot->clips.at(last ? ends.last : ends.first);
    };
    return column({.spacing = 7},
        {
            clipPreview(clip, last),
            row({
                text(label, Style::caption).semibold().rigid(),
                spacer(),
                caption([clip] { return fileName(clip().url); }).lines(1, Qt::ElideMiddle),
            }),
        });
}

// Only sets the flag in the model; showing the browser is left to whoever reads it.
Stack& browseRow(ImportModel& model) {
    return row({
        button("Browse all clips", [&model] { model.showClipBrowser = true; })
            .symbol(Symbol("square.grid.3x3"))
            .id("open-browser"),
        spacer(),
        caption("Play clips and choose what to include"),
    });
}

Stack& scanProblems(const ImportModel& model) {
    // A failing card can give a warning for each of thousands of files.
    LazyList& warnings = lazyList([&model] { return static_cast<size_t>(model.scanWarnings->size()); },
        [&model](size_t position) -> Element {
            // `value` gives an empty string beyond the end, so a row asked after the warnings have
            // become fewer shows a blank line and does not fail.
            const auto line = [&model, position] {
                return model.scanWarnings->value(static_cast<qsizetype>(position));
            };
            return text(line, Style::caption).selectable();
        });
    // The advice is always in view and the lines themselves are folded away, as they may be very
    // many.
    return column({.spacing = 4},
        {
            text("Some files could not be read. Check the scan details before importing.", Style::caption)
                .symbol(Symbol("exclamationmark.triangle"))
                .color(UIStyle::orange),
            disclosure(text("Scan details", Style::callout).medium(), box(warnings.spacing(4), {22, 4, 0, 0})),
        });
}

} // namespace

// The queue note covers the time between queueing and the finished import. The scan warnings
// belong to the model and not to the shoot, so they look the same whichever shoot is selected.
Stack& shootOverview(const ShownShoot& shoot) {
    return column({.spacing = UIStyle::section},
        {
            titleRow(shoot),
            row({.spacing = 14, .align = Align::start},
                {preview(shoot, "First clip", false), preview(shoot, "Last clip", true)})
                .shownIf([&shoot] { return shoot.summary().previews.has_value(); }),
            browseRow(shoot.model),
            caption(
                "The queue keeps these approved choices. Remove this shoot from the queue to change its destination or clips.")
                .shownIf([&shoot] { return shoot->queuedJobID && !shoot->imported; }),
            scanProblems(shoot.model).shownIf([&shoot] { return !shoot.model.scanWarnings->isEmpty(); }),
            caption(
                "Some clips have no recording timestamp. File dates are being used; check the booking and clock settings.")
                .shownIf([&shoot] { return shoot.summary().usesFileDates; }),
        });
}

} // namespace velmora
