/*
 * Builds the part of the panel that offers the next step and carries out the steps that take more
 * than one call. The five sections are built once, and the value of card_.actions() decides which
 * one shows. Filing a shoot starts from the model's default shoot, either directly or after the
 * user has picked a project folder, and ends with the form being opened through the shared state.
 */
#include "menubar/panel/card_panel.h"
#include "menubar/panel/controls.h"
#include "menubar/panel/lights.h"
#include "menubar/panel/shoot_draft.h"
#include "platform/desktop.h"
#include "platform/file_info.h"

#include <algorithm>

namespace velmora {
namespace {

Text& footnote(Live<QString> content) {
    return text(std::move(content), 11).color(white(0.7F));
}

/// In line with the header, where there is no card to sit on.
Stack& flush(Element content) {
    return box(content, {6, 0});
}

} // namespace

Element CardPanel::actions() {
    // Next steps is also the answer for a card with nothing to offer, for example one whose check
    // has no result yet. The whole column is then hidden.
    const auto offersSomething = [this] {
        return card_.actions() != CardActions::nextSteps || card_.pendingJobs > 0 || card_.openShoots > 0;
    };
    return column(
        {
            flush(chooseRow()).shownIf(showing(CardActions::choose)),
            flush(new Bar).shownIf(showing(CardActions::scanning)),
            glassCard(box(copying(), 12)).shownIf(showing(CardActions::copying)),
            flush(safeBox()).shownIf(showing(CardActions::safe)),
            flush(nextSteps()).shownIf(showing(CardActions::nextSteps)),
        })
        .shownIf(offersSomething);
}

// Compares with card_ at each call instead of when the section is built, so the sections follow
// every new snapshot. Since actions() gives one value, no two of them show together.
Condition CardPanel::showing(CardActions actions) const {
    return [this, actions] { return card_.actions() == actions; };
}

Element CardPanel::chooseRow() {
    return row({
        spacer(),
        pill("Choose card or folder…", [this] { model_.chooseSource(); }).enabledIf([this] { return !card_.busy; }),
    });
}

Element CardPanel::safeBox() {
    constexpr Color green = popGreen;
    return column({.spacing = 10},
        {
            row({
                text("Safe to format", 14).semibold().symbol(Symbol("checkmark.circle.fill")).color(green),
                spacer(),
                pill("Eject", [this] { model_.ejectSource(); }).primary(),
            }),
            row({.spacing = 10, .padding = 10, .align = Align::start},
                {
                    symbolView(Symbol("externaldrive.badge.checkmark")).color(green),
                    text([this] { return card_.safeNote(); }, 12).expanding(),
                })
                .background(green.opacity(0.18F), 12)
                .border(green.opacity(0.35F), 0.5),
        });
}

Element CardPanel::nextSteps() {
    return column({
        row({
                text([this] { return card_.waitingText(); }, 12).color(white(0.75F)),
                spacer(),
                pill("Start copying", [this] { model_.startQueue(); }).primary([this] {
                    // Both rows show when jobs are pending and shoots are still open. "New
                    // project…" is then the primary button, and this one takes over only when no
                    // open shoot is left.
                    return card_.openShoots == 0;
                }),
            })
            .shownIf([this] { return card_.pendingJobs > 0; }),
        row({.spacing = 10},
            {
                spacer(),
                pill("Choose folder…", [this] { chooseProject(); }),
                pill("New project…", [this] { fileDefaultShoot(); }).primary(),
            })
            .shownIf([this] { return card_.openShoots > 0; })
            .enabledIf([this] { return card_.check.has_value(); }),
    });
}

// The queue can be running without an active job. The model's own status line and a bar without a
// value then stand in for the job's progress.
Element CardPanel::copying() {
    return column({
        column({text(model_.status, 13).semibold(), new Bar}).shownIf([this] { return !model_.activeJob(); }),
        box(activeJobProgress()).shownIf([this] { return model_.activeJob() != nullptr; }),
        row({
                footnote([this] { return card_.stillToFileText(); }),
                spacer(),
                textButton("File the next shoot…", 12, [this] { fileDefaultShoot(); }),
            })
            .shownIf([this] { return card_.openShoots > 0; }),
    });
}

/// Read only while there is an active job.
Element CardPanel::activeJobProgress() {
    // Looks the job up at each call and keeps no pointer, so the texts and the bar move on with
    // the queue from one job to the next.
    const auto job = [this]() -> const ImportJob& { return *model_.activeJob(); };
    return column({
        text([this, job] { return copyTitle(job(), model_.copyPosition(job())); }, 13).semibold().monospacedDigits(),
        new Bar([job] { return std::optional(std::clamp(job().progress, 0.0, 1.0)); }),
        footnote([this, job] { return card_.followingText(job().projectName); }).shownIf([this] {
            // The job being copied is taken as one of the pending ones: with 3 pending,
            // followingText() speaks of 2 more, and with 1 there is nothing to announce.
            return card_.pendingJobs > 1;
        }),
        row({
            footnote("Checked against the card. Safe to close.").expanding(),
            pill("Open both in Finder", [this] { openBothFolders(); }),
            pill("Stop", [this] { model_.pauseQueue(); }),
        }),
    });
}

void CardPanel::fileShoot(const Uuid& id) {
    // A message from an earlier attempt would otherwise remain, and the shoot is selected before
    // the form is asked for, so that the form opens on it.
    model_.error = std::nullopt;
    model_.select(id);
    state_.showForm = true;
}

void CardPanel::fileDefaultShoot() {
    if (const ShootGroup* shoot = model_.defaultShoot())
        fileShoot(shoot->id);
}

void CardPanel::chooseProject() {
    const ShootGroup* offered = model_.defaultShoot();
    if (!offered)
        return;
    // Copied because the groups may be replaced while the chooser is open, which would leave
    // `offered` dangling. Afterwards the shoot is looked up again by this id. The root is copied
    // too, so the answer is judged against the folder that was offered.
    const Uuid id = offered->id;
    const Path root = standardized(*model_.root);
    const auto folder =
        prompts_.chooseFolder({.message = "Choose an existing project folder in " + fileName(root) + ".",
            .prompt = "Add to this project",
            .start = root});
    // Another card may have taken the review over while the chooser was open.
    if (!folder || !model_.shoot(id))
        return;
    // Choosers resolve links, so the projects folder may come back under another name.
    const Path parent = folder->parent_path();
    // With a root of /Volumes/Work, /Volumes/Work/Wedding passes if the model lists Wedding.
    // /Volumes/Work/Wedding/Raw fails because its parent is not the root, and so does the root
    // itself.
    if ((parent != root && parent != resolvedPath(root)) || !model_.existingProjects->contains(fileName(*folder))) {
        model_.error = "Choose a project folder directly inside " + fileName(root) + ".";
        return;
    }
    // Comes first because it clears the error and selects the shoot; the folder's name is then
    // entered for that same shoot.
    fileShoot(id);
    nameShoot(model_, id, fileName(*folder));
}

void CardPanel::openBothFolders() const {
    // The job may have ended between the last refresh and the click, in which case nothing is
    // opened.
    const ImportJob* job = model_.activeJob();
    if (!job)
        return;
    openInDefaultApplication(job->sourceRoot);
    // Photo jobs have a root of their own; in either root the folder is named after the project.
    openInDefaultApplication((job->isPhotoJob() ? model_.photoRoot() : *model_.root) / toPath(job->projectName));
}

} // namespace velmora
