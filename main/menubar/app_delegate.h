#pragma once

#include "menubar/card_notifier.h"
#include "menubar/dialogs.h"
#include "menubar/launch_options.h"
#include "menubar/main_window.h"
#include "menubar/popover_controller.h"
#include "menubar/scripted_run.h"
#include "platform/volumes.h"

#include <QObject>

namespace velmora {

/// Owns the model, the main window and the tray icon for the whole run, and wires them to the desktop. Making one is
/// the launch. Main thread only.
class AppDelegate final : private QObject {
public:
    AppDelegate(const LaunchOptions& options, std::unique_ptr<Volumes> volumes);

    /// Brings the main window forward.
    void show() { window_.bringForward(); }

    /// Ends the event loop, unless the quit guard objects.
    void terminate();

    /// The quit guard: while work runs it tells the user so, offers to stop it, and answers false either way.
    bool shouldTerminate();

    /// What a click on a card's notification does.
    void openCard(const Path& card);

    ImportModel& model() { return model_; }
    MainWindow& window() { return window_; }
    PopoverController& popoverController() { return popoverController_; }

private:
    QAction* command(const QString& title, std::function<void()> action, const QKeySequence& keys = {});
    QList<QAction*> applicationMenu();
    void fillStatusMenu();
    void chooseSource();
    void guardLogout();
    void appear(const LaunchOptions& options);
    void startServices(const LaunchOptions& options);

    const std::unique_ptr<Volumes> volumes_;
    Dialogs dialogs_;
    CardNotifier notifier_;
    ImportModel model_;
    const QList<QAction*> commands_ = applicationMenu();
    MainWindow window_{model_, commands_};
    PopoverController popoverController_{model_, *volumes_, dialogs_, [this] { show(); }};
    ScriptedRun scriptedRun_{model_, popoverController_.state(), dialogs_};
    bool askingToStop_ = false;
};

} // namespace velmora
