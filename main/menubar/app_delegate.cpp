/*
 * Constructing the delegate is the whole launch: the model is built over the volumes, dialogs and
 * notifier, the menus and the logout guard are set up, and the launch options are acted on last.
 * Tray entries, menu commands and notification clicks all come back here and are passed on to the
 * main window, the panel or the model. Quitting and logging out share one guard, which asks the
 * model whether it is busy and may open an alert.
 */
#include "menubar/app_delegate.h"

#include "ingest/prefs.h"
#include "platform/file_info.h"

#include <QApplication>
#include <QScopedValueRollback>
#include <QSessionManager>
#include <QTimer>

namespace velmora {

using namespace std::chrono_literals;

// The model keeps plain pointers to volumes_, dialogs_ and notifier_, so those members must stay
// declared before model_: they are then built before it and destroyed after it.
AppDelegate::AppDelegate(const LaunchOptions& options, std::unique_ptr<Volumes> volumes)
    : volumes_(std::move(volumes)),
      model_(options.projects.value_or(projectsURL()), options.ledger.value_or(defaultLedgerURL()),
          {.volumes = volumes_.get(), .prompts = &dialogs_, .notifications = &notifier_}) {
    // The panel has no menu bar, but answers to its keys.
    popoverController_.popover().addActions(commands_);
    fillStatusMenu();
    guardLogout();
    model_.showWindow = [this] { show(); };
    model_.showPopover = [this] { popoverController_.show(); };
    appear(options);
    startServices(options);
    scriptedRun_.start(options);
}

void AppDelegate::terminate() {
    if (shouldTerminate())
        QCoreApplication::exit();
}

bool AppDelegate::shouldTerminate() {
    if (!model_.busy())
        return true;
    // The desktop draws the tray menu itself on some systems, and it then stays usable under the alert.
    if (askingToStop_)
        return false;
    // Holds while the alert runs its own event loop and is reset on leaving the function, so a
    // second quit request in that time is refused without a second alert.
    const QScopedValueRollback asking(askingToStop_, true);
    const AlertAnswer answer = runAlert({.message = "An import or scan is still running.",
        .detail = "Stop it first, then quit after it has safely closed its files.",
        .accept = "Keep running",
        .decline = "Stop operation"});
    if (answer == AlertAnswer::decline) {
        // A running queue is paused; whatever else keeps the model busy, such as a scan, is
        // cancelled.
        if (*model_.queueRunning)
            model_.pauseQueue();
        else
            model_.cancellation.cancel();
        show();
    }
    // False even after "Stop operation", so the user has to quit again once the model is no longer
    // busy.
    return false;
}

void AppDelegate::openCard(const Path& card) {
    popoverController_.show();
    // A notification can be clicked long after it appeared, so the card may be gone, already under
    // review, or arrive in the middle of other work. In those cases only the panel opens.
    if (*model_.source != card && !model_.busy() && pathExists(card))
        model_.scan(card);
}

QAction* AppDelegate::command(const QString& title, std::function<void()> action, const QKeySequence& keys) {
    auto* entry = new QAction(title, this);
    entry->setShortcut(keys);
    // Queued, so that the menu has closed before a dialog opens.
    connect(
        entry, &QAction::triggered, this, [action = std::move(action)] { runGuarded(action); }, Qt::QueuedConnection);
    return entry;
}

QList<QAction*> AppDelegate::applicationMenu() {
    auto* separator = new QAction(this);
    separator->setSeparator(true);
    // Runs while commands_ is initialized, before window_ and popoverController_ exist. The
    // actions may therefore only capture `this` and must not touch those members until they are
    // triggered.
    return {command(
                "Show Velmora", [this] { show(); }, Qt::CTRL | Qt::Key_0),
        separator,
        command(
            "Quit Velmora", [this] { terminate(); }, Qt::CTRL | Qt::Key_Q)};
}

void AppDelegate::fillStatusMenu() {
    QMenu& menu = popoverController_.statusItem().menu();
    menu.addAction(command("Open Velmora", [this] { show(); }));
    menu.addAction(command("Import card or folder…", [this] { chooseSource(); }));
    menu.addSeparator();
    menu.addAction(command("Quit", [this] { terminate(); }));
}

void AppDelegate::chooseSource() {
    popoverController_.show();
    model_.chooseSource();
}

void AppDelegate::guardLogout() {
    connect(qApp, &QGuiApplication::commitDataRequest, this, [this](QSessionManager& session) {
        // The order matters: an idle model never raises the alert, and where the session allows no
        // interaction the logout goes ahead without a question.
        if (model_.busy() && session.allowsInteraction() && !shouldTerminate())
            session.cancel();
    });
}

void AppDelegate::appear(const LaunchOptions& options) {
    if (options.window) {
        show();
        model_.showSettings = options.settings;
    } else {
        // By then the tray has placed the icon that the panel opens beside.
        QTimer::singleShot(400ms, this, [this] { popoverController_.show(); });
    }
}

void AppDelegate::startServices(const LaunchOptions& options) {
    // A projects folder of its own marks a run as scripted. With `watch` added, such a run starts
    // the watcher, but clicks on notifications still have no handler.
    const bool scripted = options.projects.has_value();
    if (!scripted || options.calendar)
        model_.calendar.restoreIfAllowed();
    if (!scripted)
        notifier_.onClick = [this](const Path& card) { openCard(card); };
    if (!scripted || options.watch)
        model_.startWatcher();
}

} // namespace velmora
