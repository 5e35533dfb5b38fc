#include "menubar/start.h"

#include "menubar/app_delegate.h"
#include "menubar/application_icon.h"
#include "platform/single_instance.h"
#include "platform/system_volumes.h"
#include "widgets/theme.h"

#include <QApplication>

#include <array>
#include <cstdio>
#include <cstdlib>

namespace velmora {
namespace {

/// Qt answers a missing display with several paragraphs and an abort, and offers no way to ask beforehand.
void endWithoutDisplay(QtMsgType type, const QMessageLogContext&, const QString&) {
    if (type != QtFatalMsg)
        return;
    std::fputs("Velmora cannot open a display. Start it from a desktop session.\n", stderr);
    std::_Exit(EXIT_FAILURE);
}

std::unique_ptr<QApplication> connectToDisplay() {
    // Qt would take options such as -style out of the command line, even where they stand as a project's name.
    static int count = 1;
    static char name[] = "velmora";
    static std::array<char*, 2> words{name, nullptr};

    QApplication::setApplicationName("Velmora");
    QApplication::setDesktopFileName("velmora");
    const QtMessageHandler usual = qInstallMessageHandler(endWithoutDisplay);
    auto application = std::make_unique<QApplication>(count, words.data());
    qInstallMessageHandler(usual);
    return application;
}

} // namespace

int startApplication() {
    const auto options = LaunchOptions::fromArguments();
    const auto application = connectToDisplay();

    std::unique_ptr<SingleInstance> instance;
    if (!options.projects) {
        instance = SingleInstance::claim();
        if (!instance)
            return EXIT_SUCCESS;
    }

    installTheme();
    QApplication::setWindowIcon(applicationIcon());
    QApplication::setQuitOnLastWindowClosed(false);
    AppDelegate delegate(options, systemVolumes());
    if (instance)
        instance->onReopen = [&delegate] { delegate.show(); };
    return QApplication::exec();
}

} // namespace velmora
