/*
 * Measures what the whole application adds to an import, and what it costs while idle. One set of
 * clips is written to a temporary card; each run then starts an application over a fresh projects
 * folder and history, waits for the card check, and imitates the click on the copy button. The
 * same clips go through a bare engine for comparison. The idle part runs one more import, closes
 * the panel, and watches processor time and timer events.
 */
#include "ingest/import_engine.h"
#include "ingest/projects.h"
#include "menubar/app_delegate.h"
#include "platform/system_volumes.h"
#include "support/fake_udisks.h"
#include "support/waiting.h"
#include "support/x_desktop.h"
#include "support/yardstick.h"
#include "widgets/theme.h"

#include <QApplication>
#include <QTimer>

#include <ctime>

// What the application around the engine costs, on a real X server with a tray.

namespace velmora {
namespace {

using namespace std::chrono_literals;

constexpr int clipCount = 24;
// 24 clips of 32 MiB make the 768 MiB that the report line in main names.
constexpr size_t clipBytes = 32 << 20;

class TimerCounter final : public QObject {
public:
    int fired = 0;

protected:
    // Returns false, so that a counted event still reaches its receiver.
    bool eventFilter(QObject*, QEvent* event) override {
        fired += event->type() == QEvent::Timer ? 1 : 0;
        return false;
    }
};

void await(const std::function<bool()>& condition) {
    if (!test::waitUntil(condition))
        throw std::runtime_error("The application did not get there.");
}

void runFor(std::chrono::milliseconds span) {
    QEventLoop loop;
    // A coarse timer may be 5 percent off, which is 1.5 s over a span of 30 s.
    QTimer::singleShot(span, Qt::PreciseTimer, &loop, &QEventLoop::quit);
    loop.exec();
}

std::vector<Path> fillCard(const Path& card) {
    std::vector<Path> clips;
    for (int number = 0; number < clipCount; ++number) {
        const Path clip = card / "DCIM" / ("C" + std::to_string(100 + number) + ".MP4");
        // Each clip repeats the byte of its own number, so no two are duplicates. The sync keeps
        // the card's write-back out of the timed runs.
        syncFile(clips.emplace_back(test::writeFile(clip, std::string(clipBytes, static_cast<char>(number)))));
    }
    return clips;
}

/// The application with the card checked and its panel open, over a projects folder and a history of its own.
struct Launch {
    explicit Launch(const Path& card)
        : delegate({.projects = folder / "Projects", .ledger = folder / "imports.json", .watch = true, .source = card},
                   systemVolumes()) {
        createFolders(templateURL(folder / "Projects"));
        await([this] { return model.cardCheck->has_value() && panel.isVisible(); });
    }

    /// From the click on the copy button to the end of the batch.
    double import() {
        const Uuid shoot = model.groups->at(0).id;
        model.editShoot(shoot, [](ShootGroup& group) { group.name = "Elm"; });
        QEventLoop loop;
        const Subscription ended = model.queueRunning.subscribe([&](bool running) {
            if (!running)
                loop.quit();
        });
        const double seconds = bench::secondsOf([&] {
            model.approveGroups({shoot});
            model.startQueue();
            // If the batch has already ended here, its quit came before the loop ran and had no
            // effect, so entering the loop would hang.
            if (*model.queueRunning)
                loop.exec();
        });
        if (model.jobs->at(0).importedFiles.size() != clipCount)
            throw std::runtime_error("The import was incomplete.");
        return seconds;
    }

    // Declared before the delegate, which takes its paths from it, and so also destroyed after it.
    const test::TempFolder folder;
    AppDelegate delegate;
    ImportModel& model = delegate.model();
    Popover& panel = delegate.popoverController().popover();
};

double importWithEngine(const Path& card, const std::vector<Path>& clips) {
    const test::TempFolder folder;
    createFolders(folder / "Elm");
    return bench::secondsOf([&] {
        ImportEngine(folder / "imports.json")
            .run({.files = clips, .sourceRoot = card, .project = folder / "Elm", .camera = "FX3", .sortMedia = true});
    });
}

/// After a whole import, so that a timer which that left running would show.
void measureIdle(bench::Report& report, const Path& card) {
    constexpr auto span = 30s;
    Launch launch(card);
    launch.import();
    launch.panel.hide();
    runFor(2s);

    TimerCounter timers;
    qApp->installEventFilter(&timers);
    // This clock adds up the processor time of all threads. The limit of 0.1 % over 30 s leaves
    // 0.03 s of work.
    const std::clock_t before = std::clock();
    runFor(span);
    const double used = static_cast<double>(std::clock() - before) / CLOCKS_PER_SEC;
    report.figure("idle, panel closed: share of one core", 100 * used / Seconds(span).count(), "%", 0.1);
    // The timer that ends runFor fires once under the filter and is taken off; that of the 2 s
    // wait fired before the filter was there.
    const int ownTimer = 1;
    report.figure("idle, panel closed: timers fired in 30 s", timers.fired - ownTimer, "", 0);
}

} // namespace
} // namespace velmora

int main(int argc, char** argv) {
    using namespace velmora;
    const test::Sandbox sandbox;
    test::XDesktop desktop;
    desktop.startTray();
    // QApplication connects to the display as it is built, so the desktop must be up first.
    const QApplication application(argc, argv);
    installTheme();
    const test::PrivateBus system(test::PrivateBus::Kind::system);
    const test::FakeUDisks udisks(system);

    const test::TempFolder card;
    const auto clips = fillCard(card.path());
    bench::Report report("The application");
    report.ratio(
        "import of 768 MiB with the panel open / the engine alone", [&] { return Launch(card.path()).import(); },
        [&] { return importWithEngine(card.path(), clips); }, 1.1);
    measureIdle(report, card.path());
    return report.status();
}
