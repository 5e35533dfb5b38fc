/*
 * Lays out the top strip of the main window: icon and name on the left, buttons on the right that
 * raise the model's flags for sheets. The queue stays reachable during work, while a new project
 * and the settings wait until the model is idle.
 */
#include "interface/window/regions.h"
#include "widgets/kit.h"

#include <QApplication>
#include <QPainter>

namespace velmora {
namespace {

// Paints the application's icon at a fixed size. The icon is fetched at each paint, so no copy is
// kept here.
class ApplicationIcon final : public QWidget {
public:
    ApplicationIcon() { setFixedSize(36, 36); }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        QApplication::windowIcon().paint(&painter, rect());
    }
};

} // namespace

Stack& windowHeader(ImportModel& model) {
    const auto queueTitle = [&model] { return "Queue (" + QString::number(model.jobs->size()) + ")"; };
    return row({.spacing = UIStyle::gap, .padding = {UIStyle::inset, 16}},
        {
            new ApplicationIcon,
            column({.spacing = 3}, {text("Velmora", Style::headline), caption("From card to project.")}),
            spacer(),
            button(queueTitle, [&model] { model.showQueue = true; }).symbol(Symbol("tray.full")).id("open-queue"),
            button("New empty project", [&model] { model.showNewProject = true; }).enabledIf(isIdle(model)),
            button("Settings", [&model] { model.showSettings = true; })
                .symbol(Symbol("gearshape"))
                .enabledIf(isIdle(model))
                .id("settings"),
        });
}

} // namespace velmora
