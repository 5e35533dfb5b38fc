/*
 * Draws the checklist of camera sources expected for a shoot, with a tick box for each source and
 * a mark that tells whether its copies have arrived. On refresh the view takes the expected
 * sources from the model and the received ones from a cache, then rebuilds the grid if the choices
 * on offer have changed. The widgets keep no answers: their closures look into the sets that the
 * last refresh filled.
 */
#include "interface/review/sections.h"
#include "interface/review/wording.h"
#include "widgets/kit.h"

#include <chrono>

namespace velmora {
namespace {

constexpr int choicesInRow = 6;

/// The sources of a shoot whose copies are on the disk. Finding out takes a look at every copy, so an answer about the
/// same checklist is kept for a hundred times as long as it took: a few copies are looked at every time, and thousands
/// still cost next to nothing.
class ReceivedSources {
public:
    // The reference is to the cache's own set, which a later call may replace; `read()` copies it.
    const std::set<QString>& of(const ShownShoot& shoot) {
        const auto start = std::chrono::steady_clock::now();
        // The key of the shoot and the revision of the checklists together: another shoot or an
        // edited checklist is looked up at once, however long the last answer had left.
        auto checklist = std::pair(shoot.model.shootKey(*shoot), shoot.model.checklists.revision());
        if (checklist != checklist_ || start >= expiry_) {
            sources_ = shoot.model.importedSources(*shoot);
            checklist_ = std::move(checklist);
            // Counted from the start of the look: one that took 2 ms holds for 200 ms, one that
            // took 3 s for five minutes.
            expiry_ = start + 100 * (std::chrono::steady_clock::now() - start);
        }
        return sources_;
    }

private:
    std::pair<QString, std::uint64_t> checklist_;
    std::chrono::steady_clock::time_point expiry_;
    std::set<QString> sources_;
};

class ShootChecklistView final : public Stack {
public:
    explicit ShootChecklistView(const ShownShoot& shoot)
        : Stack(Axis::vertical, {.spacing = UIStyle::gap}), shoot_(shoot) {
        const auto guidance = [&shoot] {
            return isNamed(*shoot)
                       ? "Choose what you used. Select the same booking on other cards; manual shoots share a checklist by project and recording day."
                       : "Enter a project name to set up its camera checklist.";
        };
        onRefresh([this] { read(); });
        add(row({
            text("Cameras expected for this shoot", Style::headline),
            spacer(),
            caption([this] { return count().line(); }).monospacedDigits().shownIf([this] {
                return !expected_.empty();
            }),
        }));
        add(caption(guidance));
        add(cells_);
        add(caption(
            "The selected sources have verified imports. This does not confirm every clip on every card was included.")
                .shownIf([this] { return count().complete(); }));
    }

private:
    ChecklistCount count() const { return countChecklist(expected_, imported_); }

    // The expected sources come first, because without them there is nothing to compare and the
    // look at the disk is skipped.
    void read() {
        expected_ = shoot_.model.expectedSources(*shoot_);
        imported_ = expected_.empty() ? std::set<QString>() : received_.of(shoot_);
        // Rebuilding discards the widgets, so it is done only when the list differs from the one
        // last built. `choices_` starts empty, so the first list with entries makes the first
        // cells.
        if (const QStringList choices = expectedSourceChoices(); std::exchange(choices_, choices) != choices)
            makeCells();
    }

    void makeCells() {
        cells_.clear();
        // Eight choices give a line of six and a line of two; `mid` stops at the end of the list.
        for (qsizetype first = 0; first < choices_.size(); first += choicesInRow) {
            Stack& line = row({.spacing = 20, .align = Align::start}, {});
            for (const QString& choice : choices_.mid(first, choicesInRow))
                line.add(cell(choice));
            cells_.add(line);
        }
    }

    Stack& cell(const QString& choice) {
        const Binding<bool> expected{
            [this, choice] { return expected_.contains(choice); },
            [this, choice](bool on) {
                if (const ShootGroup* shoot = shoot_.model.shoot(shoot_.id))
                    shoot_.model.setExpectedSource(choice, on, *shoot);
            },
        };
        Toggle& mark = checkbox(choice, expected).id("expected-" + choice);
        mark.enabledIf([this] { return isNamed(*shoot_) && !shoot_.locked(); }).title().lines(1, Qt::ElideMiddle);

        const auto received = [this, choice] { return imported_.contains(choice); };
        Text& state = text([=] { return received() ? "Received" : "Missing"; }, Style::caption2).medium().lines(1);
        state.symbol([=] { return received() ? Symbol("checkmark.circle") : Symbol("circle"); }).color([=] {
            return received() ? UIStyle::green : UIStyle::secondary;
        });

        // The mark appears only for an expected source; one that has arrived without being
        // expected shows nothing.
        Stack& both = column({.spacing = 5}, {mark, state.shownIf(expected.get)});
        // Wide enough for either state, so that a tick moves nothing sideways.
        both.setMinimumWidth(68);
        return both;
    }

    const ShownShoot& shoot_;
    Stack& cells_ = column({.spacing = UIStyle::gap}, {});
    QStringList choices_;
    std::set<QString> expected_;
    std::set<QString> imported_;
    ReceivedSources received_;
};

} // namespace

Stack& shootChecklistView(const ShownShoot& shoot) {
    return *new ShootChecklistView(shoot);
}

} // namespace velmora
