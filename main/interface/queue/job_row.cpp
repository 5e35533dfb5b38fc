/*
 * Shows the job at a fixed position of the queue as a number, a block of details and a remove
 * button. On refresh the row copies that job's display values into job_, and the closures in its
 * parts read from this copy, so the row follows when another job moves into the position. The
 * buttons pass the copied id to the model.
 */
#include "interface/queue/job_row.h"

#include "model/import_model.h"
#include "widgets/kit.h"

namespace velmora {

JobRow::JobRow(ImportModel& model, size_t position)
    : Stack(Axis::vertical, {.spacing = 0, .padding = {24, 0}}), model_(model), position_(position) {
    // The position is looked up anew each time because jobs can be removed. `at` throws if it lies
    // past the end, so the row must not be refreshed after the queue has become too short for it.
    onRefresh([this] { job_ = jobRowContent(model_, model_.jobs->at(position_)); });
    add(row({.spacing = 14, .padding = {0, 16}, .align = Align::start}, {number(), details(), removeButton()}));
    // With three jobs, position 2 gives 3 < 3 and no divider. Adding one on the left avoids
    // subtracting from an unsigned size that may be zero.
    add(divider().shownIf([this] { return position_ + 1 < model_.jobs->size(); }));
}

Element JobRow::number() {
    Stack& cell =
        box(text(QString::number(position_ + 1), Style::callout).monospacedDigits().secondary(), {0, 2, 0, 0});
    // All rows make room for the longest number, so that they stay in line.
    return cell.onRefresh([this, &cell] {
        // Allows 9 per digit and at least 20: up to 99 jobs the width is 20, from 100 it is 27. It
        // depends on the number of jobs, not on this row's number.
        cell.setFixedWidth(std::max(20, 9 * static_cast<int>(QString::number(model_.jobs->size()).size())));
    });
}

Element JobRow::titleLine() {
    Text& badge =
        text([this] { return label(job_.status); }, Style::caption)
            .medium()
            .symbol([this] { return statusIcon(job_.status); })
            .color([this] { return statusColor(job_.status); });
    return row({.spacing = 0, .align = Align::start},
        {
            text([this] { return job_.name; }, Style::headline).lines(2).selectable(),
            spacer(8),
            box(badge.rigid(), {0, 1, 0, 0}),
        });
}

Element JobRow::details() {
    Button& retry =
        button("Retry without proxies", [this] { model_.retryWithoutProxies(job_.id); })
            .small()
            .help("Keep verified originals and finish this job without generating proxies.")
            .id([this] { return "retry-without-proxies-" + uuidText(job_.id); });
    // The fallback only gives the bar a value while there is no progress; the condition further
    // down hides it then. A progress of 0 is a value, and shows an empty bar.
    ProgressBar& bar = progressBar([this] { return job_.progress.value_or(0); });
    bar.accessibleLabel([this] { return job_.name + " progress"; });
    return column({.spacing = 6},
        {
            titleLine(),
            caption([this] { return job_.destination; }).lines(1, Qt::ElideMiddle).selectable(),
            caption([this] { return job_.source; }).lines(1, Qt::ElideMiddle).selectable(),
            caption([this] { return job_.media; }).lines(2),
            caption([this] { return job_.options; }).lines(2),
            caption([this] { return job_.backup; }).lines(1, Qt::ElideMiddle).hiddenIfEmpty(),
            box(bar, {0, 3}).shownIf([this] { return job_.progress.has_value(); }),
            text([this] { return job_.message; }, Style::caption).lines(3).selectable().hiddenIfEmpty(),
            retry.shownIf([this] { return job_.canRetryWithoutProxies; }),
        });
}

Element JobRow::removeButton() {
    const auto name = [this] { return "Remove " + job_.name + " from queue"; };
    Button& remove = symbolButton(Symbol("minus.circle"), name, [this] { model_.removeJob(job_.id); });
    remove.plain(UIStyle::secondary).help("Remove this job from the queue").title().fontSize(14);
    // Hidden rather than disabled when the job cannot be removed, as while the queue runs.
    return remove.shownIf([this] { return job_.canRemove; });
}

} // namespace velmora
