/*
 * Puts questions to the user in an alert with two buttons or in a folder panel, each placed over
 * the window in front. The alert blocks its caller in a nested event loop, so timers and other
 * events go on and state may have changed by the time it returns.
 */
#include "menubar/dialogs.h"

#include "menubar/application_icon.h"
#include "widgets/folder_panel.h"
#include "widgets/kit.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>

namespace velmora {
namespace {

/// The panel floats above every window but its own dialogs, so it counts even while it has no focus.
QWidget* frontWindow() {
    if (QWidget* active = QApplication::activeWindow())
        return active;
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window->isVisible() && window->windowType() == Qt::Tool)
            return window;
    return nullptr;
}

Element iconView(int side) {
    auto* icon = new QLabel;
    icon->setPixmap(applicationIcon().pixmap(side));
    icon->setFixedSize(side, side);
    return icon;
}

} // namespace

AlertAnswer runAlert(const Prompts::Question& question) {
    constexpr int width = 480;
    QDialog dialog(frontWindow());
    dialog.setWindowTitle("Velmora");
    // Only the two buttons change this, so Escape or closing the window leaves it dismissed, which
    // confirm() reports as false, just like a decline.
    auto answer = AlertAnswer::dismissed;
    const auto give = [&](AlertAnswer given) {
        // Both buttons end the dialog with accept(), so the choice travels in `answer` and not in
        // the dialog's result code. The references hold because both locals outlive exec().
        return [&, given] {
            answer = given;
            dialog.accept();
        };
    };

    Button& accept = button(question.accept, give(AlertAnswer::accept)).prominent().shortcut(Qt::Key_Return);
    auto* view = new View;
    view->setContent(column({.spacing = 20, .padding = 22},
        {
            row({.spacing = 16, .align = Align::start},
                {
                    iconView(52),
                    column({.spacing = 6}, {text(question.message, 15).semibold(), text(question.detail).secondary()})
                        .expanding(),
                }),
            row({
                spacer(),
                button(question.decline, give(AlertAnswer::decline)),
                accept,
            }),
        }));
    view->setParent(&dialog);
    view->refreshNow();
    // The height depends on how the text wraps, so it is measured for the fixed width after the
    // content has been refreshed.
    view->resize(width, heightAt(*view, width));
    dialog.setFixedSize(view->size());
    accept.setFocus();
    dialog.exec();
    return answer;
}

std::optional<Path> Dialogs::chooseFolder(const FolderRequest& request) {
    return runFolderPanel(
        frontWindow(), {.message = request.message, .prompt = request.prompt, .start = request.start});
}

} // namespace velmora
