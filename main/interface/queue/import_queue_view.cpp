/*
 * Lays out the import queue as a header, a list of jobs or an empty notice, and a footer with
 * progress and batch buttons. A refresh takes one snapshot of the queue into content_, from which
 * the tally, the activity line and the buttons' states are read, while the progress, the error and
 * whether the queue runs come straight from the model. Buttons call the model and change nothing
 * here themselves.
 */
#include "interface/queue/import_queue_view.h"

#include "interface/queue/job_row.h"
#include "model/import_model.h"
#include "widgets/kit.h"

namespace velmora {
namespace {

constexpr auto approvalNote =
    "Each shoot keeps the destination and options you approved. Keep its source card connected until copying finishes.";
constexpr auto emptyAdvice =
    "Review a shoot, choose its project, then use Add to queue. You can prepare several shoots before starting the batch.";

} // namespace

ImportQueueView::ImportQueueView(ImportModel& model) : model_(model) {
    watch(model);
    setFixedSize(760, 580);
    // Scans the jobs once per refresh, so the closures below can read finished answers instead of
    // counting again.
    onRefresh([this] { content_ = queueContent(model_); });

    // Captured by copy in the conditions below, which outlive this constructor. Those conditions
    // are opposites, so either the empty notice or the list is shown, never both.
    const auto count = [this] { return model_.jobs->size(); };
    // A row is given a position and not a job, so after a removal the same row can show the job
    // that moved up into its place.
    LazyList& jobs = lazyList(count, [this](size_t position) { return new JobRow(model_, position); });
    setContent(column({.spacing = 0},
        {
            header(),
            box(text(approvalNote, Style::callout).secondary(), {24, 0, 24, 16}),
            divider(),
            emptyState().shownIf([count] { return count() == 0; }),
            scrollView(jobs.spacing(0).id("job-list")).shownIf([count] { return count() > 0; }),
            divider(),
            footer(),
        }));
}

Element ImportQueueView::header() {
    Stack& titles = column({.spacing = 4},
        {
            text("Import queue", Style::title2).semibold(),
            text([this] { return content_.tally; }, Style::callout).secondary(),
        });
    Button& done = button("Done", [this] { close(); }).shortcut(Qt::Key_Escape).id("close-queue");
    return row({.padding = 24}, {titles, spacer(), done});
}

Stack& ImportQueueView::emptyState() {
    Stack& content = column({.spacing = 12, .padding = 28},
        {
            symbolView(Symbol("tray"), 28).color(UIStyle::secondary),
            text("Your queue is empty.", Style::headline),
            text(emptyAdvice).secondary(),
            button("Review shoots", [this] { close(); }),
        });
    return centered(content.maxWidth(460));
}

Element ImportQueueView::footer() {
    const auto running = [this] { return *model_.queueRunning; };
    // No error becomes an empty text, which hides the line. Unlike the progress above it, an error
    // does not depend on a running queue, so it can still be read after the batch has stopped.
    Text& error = caption([this] { return model_.error->value_or(QString()); });
    return column({.spacing = 10, .padding = 20},
        {
            progressBar([this] { return model_.queueProgress(); }).accessibleLabel("Batch progress").shownIf(running),
            caption([this] { return content_.activity; }).lines(2).shownIf(running),
            error.symbol(Symbol("exclamationmark.triangle")).color(UIStyle::orange).lines(3).hiddenIfEmpty(),
            batchButtons(),
        });
}

Element ImportQueueView::batchButtons() {
    Button& clear = button("Clear completed", [this] { model_.clearCompletedJobs(); });
    Button& pause = button("Pause imports", [this] { model_.pauseQueue(); }).id("pause-queue");
    Button& start = button([this] { return content_.startTitle; }, [this] { model_.startQueue(); }).id("start-queue");
    // Start is shown whenever the queue is not running, but can still be disabled, for instance
    // with no waiting or stopped job. Pause takes its place during a run, so the two never appear
    // together.
    start.prominent().enabledIf([this] { return content_.canStart; });
    return row({
        clear.enabledIf([this] { return content_.canClear; }),
        spacer(),
        pause.shownIf([this] { return *model_.queueRunning; }),
        start.shownIf([this] { return !*model_.queueRunning; }),
    });
}

void ImportQueueView::close() {
    // The view does not close itself: it only clears the model's flag, and whoever presents the
    // sheet has to act on that.
    model_.showQueue = false;
}

} // namespace velmora
