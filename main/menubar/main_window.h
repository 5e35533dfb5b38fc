#pragma once

#include "model/import_model.h"

#include <QMainWindow>

namespace velmora {

/// The frame around the review screens, with the application's menus. It starts hidden, and closing only hides it.
class MainWindow final : public QMainWindow {
public:
    /// `commands` make up the application menu.
    MainWindow(ImportModel& model, const QList<QAction*>& commands);

    void bringForward();

private:
    void addEditMenu();
};

} // namespace velmora
