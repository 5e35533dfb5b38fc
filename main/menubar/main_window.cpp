#include "menubar/main_window.h"

#include "interface/window/import_view.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QMenuBar>
#include <QScreen>

namespace velmora {

MainWindow::MainWindow(ImportModel& model, const QList<QAction*>& commands) {
    setWindowTitle("Velmora");
    setCentralWidget(new ImportView(model, model.calendar));
    menuBar()->addMenu("Velmora")->addActions(commands);
    addEditMenu();

    setMinimumSize(980, 720);
    const QRect usable = screen()->availableGeometry();
    resize(QSize(1120, 820).boundedTo(usable.size()));
    move(usable.center() - rect().center());
}

void MainWindow::bringForward() {
    setWindowState(windowState() & ~Qt::WindowMinimized);
    show();
    raise();
    activateWindow();
}

/// Every text control knows these keys already, so an entry presses them for whichever has the focus.
void MainWindow::addEditMenu() {
    QMenu* menu = menuBar()->addMenu("Edit");
    for (const auto& [title, key] : {std::pair{"Cut", Qt::Key_X}, std::pair{"Copy", Qt::Key_C},
             std::pair{"Paste", Qt::Key_V}, std::pair{"Select All", Qt::Key_A}}) {
        QAction* entry = menu->addAction(title, Qt::CTRL | key, this, [this, key = key] {
            QKeyEvent press(QEvent::KeyPress, key, Qt::ControlModifier);
            if (QWidget* control = focusWidget())
                QCoreApplication::sendEvent(control, &press);
        });
        // The entry only shows its keys; the real ones go straight to the control.
        entry->setShortcutContext(Qt::WidgetShortcut);
    }
}

} // namespace velmora
