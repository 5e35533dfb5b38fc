#include "interface/queue/import_queue_view.h"

#include "interface/queue/job_row.h"
#include "model/import_model.h"
#include "widgets/kit.h"

namespace velmora {

ImportQueueView::ImportQueueView(ImportModel& model) : model_(model) {
    watch(model);
    setFixedSize(760, 580);
    onRefresh([this] { content_ = queueContent(model_); });

    LazyList& jobs = lazyList(
        [this] { return model_.jobs->size(); }, [this](size_t position) { return new JobRow(model_, position); });
    Text& note = text(
        "Each shoot keeps the destination and options you approved. Keep its source card connected until copying finishes.",
        Style::callout);
    setContent(column({.spacing = 0},
        {
            header(),
            box(note.secondary(), {24, 0, 24, 16}),
            divider(),
            emptyState().shownIf([this] { return model_.jobs->empty(); }),
            scrollView(jobs.spacing(0).id("job-list")).shownIf([this] { return !model_.jobs->empty(); }),
            divider(),
            footer(),
        }));
}

Element ImportQueueView::header() {
    return row({.padding = 24},
        {
            column({.spacing = 4},
                {
                    text("Import queue", Style::title2).semibold(),
                    text([this] { return content_.tally; }, Style::callout).secondary(),
                }),
            spacer(),
            button("Done", [this] { close(); }).shortcut(Qt::Key_Escape).id("close-queue"),
        });
}

Stack& ImportQueueView::emptyState() {
    return centered(column({.spacing = 12, .padding = 28},
        {
            symbolView(Symbol("tray"), 28).color(UIStyle::secondary),
            text("Your queue is empty.", Style::headline),
            text(
                "Review a shoot, choose its project, then use Add to queue. You can prepare several shoots before starting the batch.")
                .secondary(),
            button("Review shoots", [this] { close(); }),
        })
                        .maxWidth(460));
}

Element ImportQueueView::footer() {
    return column({.spacing = 10, .padding = 20},
        {
            column({.spacing = 10},
                {
                    progressBar([this] { return model_.queueProgress(); }).accessibleLabel("Batch progress"),
                    caption([this] { return content_.activity; }).lines(2),
                })
                .shownIf([this] { return *model_.queueRunning; }),
            caption([this] { return model_.error->value_or(QString()); })
                .symbol(Symbol("exclamationmark.triangle"))
                .color(UIStyle::orange)
                .lines(3)
                .hiddenIfEmpty(),
            batchButtons(),
        });
}

Element ImportQueueView::batchButtons() {
    return row({
        button("Clear completed", [this] { model_.clearCompletedJobs(); }).enabledIf([this] {
            return content_.canClear;
        }),
        spacer(),
        button("Pause imports", [this] { model_.pauseQueue(); }).id("pause-queue").shownIf([this] {
            return *model_.queueRunning;
        }),
        button([this] { return content_.startTitle; }, [this] { model_.startQueue(); })
            .prominent()
            .id("start-queue")
            .shownIf([this] { return !*model_.queueRunning; })
            .enabledIf([this] { return content_.canStart; }),
    });
}

void ImportQueueView::close() {
    model_.showQueue = false;
}

} // namespace velmora
