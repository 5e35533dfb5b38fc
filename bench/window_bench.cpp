// Whether the main window answers as quickly for a shoot of 5,000 clips as for one of 50. All times include layout and
// painting.

#include "interface/window/import_view.h"
#include "support/gui/screen.h"
#include "support/model/model_fixture.h"
#include "support/yardstick.h"
#include "widgets/lazy_list.h"
#include "widgets/theme.h"

#include <QAbstractButton>
#include <QApplication>
#include <QTest>

using namespace velmora;
using namespace velmora::test;
using bench::secondsOf;

namespace {

constexpr int repeats = 50;

/// The window at its smallest, reviewing one shoot.
struct Review : ModelFixture {
    explicit Review(int clips) {
        // The window is already built when the shoot arrives; settling finishes its layout before
        // a clock starts.
        review({makeLargeShoot("1 Elm Road", clips)});
        settle();
    }

    /// Scrolls to the closed clip list and returns its title.
    QAbstractButton& clipSection() const {
        // The title may hold more than these words, so it is looked up by this part. Without a
        // match value(0) is an empty string.
        const QString title = screen.texts().filter("Review clips").value(0);
        screen.scrollTo(title);
        return screen.find<QAbstractButton>(title);
    }

    // The order matters: the view needs the model of the base class, the screen needs the view,
    // and they are destroyed the other way round.
    ImportView view{*model, model->calendar};
    Screen screen{view, {980, 680}};
};

double keystrokes(int clips) {
    const Review review(clips);
    review.screen.scrollTo("project-name");
    QWidget& field = review.screen.find("project-name");
    field.setFocus();
    return secondsOf([&] {
        for (int key = 0; key < repeats; ++key) {
            // Each key adds a letter, so the name differs each time and no update can be skipped
            // as unchanged.
            QTest::keyClick(&field, Qt::Key_A);
            settle();
        }
    });
}

/// With the clip list open, and a checklist that holds a copy of every clip from an earlier card.
double progressUpdates(int clips) {
    const Review review(clips);
    ImportModel& model = *review.model;
    const ImportedFile copy{.destination = writeFile(review.folder / "copy")};
    // The list has as many entries as the shoot has clips, all naming one file, so it grows with
    // the shoot while the disk holds a single copy.
    const ShootChecklist checklist{{"FX3"}, {"FX3"}, {{"FX3", std::vector(clips, copy)}}};
    model.checklists = {{model.shootKey(review.shootAt(0)), checklist}};
    model.jobs = {ImportJob{.clips = review.shootAt(0).clips}};
    review.clipSection().click();
    review.screen.scrollTo("clip-list");
    // The switch to a running import is settled before the clock starts, so only the updates
    // count.
    model.queueRunning = true;
    model.importing = true;
    settle();
    return secondsOf([&] {
        for (int update = 0; update < repeats; ++update) {
            model.progress = 1.0 * update / repeats;
            model.jobs.modify([&](auto& jobs) { jobs.front().progress = *model.progress; });
            model.status = "Copying file " + QString::number(update);
            // Three values change before this one settle, so each of the 50 rounds times one
            // combined update.
            settle();
        }
    });
}

double openClipList(int clips) {
    const Review review(clips);
    // Finding the title scrolls to it, which is kept out of the time. The click and the scrolling
    // to the open list are inside.
    QAbstractButton& section = review.clipSection();
    return secondsOf([&] {
        section.click();
        review.screen.scrollTo("clip-list");
    });
}

double rowsMade(int clips) {
    const Review review(clips);
    review.clipSection().click();
    review.screen.scrollTo("clip-list");
    return static_cast<double>(review.screen.find<LazyList>("clip-list").madeCount());
}

} // namespace

int main(int argc, char** argv) {
    const Sandbox sandbox;
    const QApplication application(argc, argv);
    installTheme();

    bench::Report report("Main window");
    const auto compare = [&](const std::string& name, double (*run)(int)) {
        // A hundred times the clips may cost at most three times as much.
        report.ratio(name + ": 5,000 clips to 50", std::bind_front(run, 5000), std::bind_front(run, 50), 3);
    };
    compare("keystroke in the name", keystrokes);
    compare("progress update", progressUpdates);
    compare("open the clip list", openClipList);
    report.figure("rows made for 5,000 clips", rowsMade(5000), "rows", 8);
    return report.status();
}
