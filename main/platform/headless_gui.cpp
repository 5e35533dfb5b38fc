#include "platform/headless_gui.h"

#include <iostream>

namespace velmora {
namespace {

/// Qt's warnings about the session that is missing would bury a run's own line on standard error.
void printOnlyFatal(QtMsgType type, const QMessageLogContext&, const QString& message) {
    if (type == QtFatalMsg)
        std::cerr << message.toStdString() << '\n';
}

} // namespace

HeadlessGui::HeadlessGui() {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    for (const char* name : {"QT_QPA_PLATFORMTHEME", "QT_QPA_GENERIC_PLUGINS", "QT_IM_MODULE"})
        qunsetenv(name);
    // A command-line run leaves nothing in the home folder.
    qputenv("MESA_SHADER_CACHE_DISABLE", "true");
    qInstallMessageHandler(printOnlyFatal);
    QGuiApplication::setDesktopSettingsAware(false);
    application_.emplace(argumentCount_, arguments_.data());
}

} // namespace velmora
