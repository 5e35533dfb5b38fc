#include "platform/desktop.h"

#include "platform/file_info.h"

#include <QProcess>
#include <QStandardPaths>

namespace velmora {
namespace {

bool launch(const QString& name, const QStringList& arguments) {
    const QString program = QStandardPaths::findExecutable(name);
    if (program.isEmpty())
        return false;
    QProcess process;
    process.setProgram(program);
    process.setArguments(arguments);
    // A working folder on a card would keep the card from being ejected.
    process.setWorkingDirectory("/");
    process.setStandardInputFile(QProcess::nullDevice());
    process.setStandardOutputFile(QProcess::nullDevice());
    process.setStandardErrorFile(QProcess::nullDevice());
    return process.startDetached();
}

} // namespace

void openInDefaultApplication(const Path& item) {
    // As a URL, a name keeps its exact bytes and cannot be taken for an option.
    if (pathExists(item))
        launch("xdg-open", {QString::fromStdString(toFileURL(item))});
}

void openOnlineAccountsSettings() {
    struct Panel {
        /// A desktop's own settings refuse to run elsewhere. Empty for a program that runs anywhere.
        QString desktop;
        QString program;
        QStringList arguments;
    };
    const Panel panels[] = {
        {"GNOME", "gnome-control-center", {"online-accounts"}},
        {"Budgie", "budgie-control-center", {"online-accounts"}},
        {"Pantheon", "io.elementary.switchboard", {"settings://accounts/online"}},
        {"", "gnome-online-accounts-gtk", {}},
        {"X-Cinnamon", "cinnamon-settings", {"online-accounts"}},
        {"KDE", "systemsettings", {"kcm_kaccounts"}},
    };
    const QStringList desktops = qEnvironmentVariable("XDG_CURRENT_DESKTOP").split(':');
    for (const Panel& panel : panels)
        if ((panel.desktop.isEmpty() || desktops.contains(panel.desktop)) && launch(panel.program, panel.arguments))
            return;
}

} // namespace velmora
