#include "menubar/panel/popover.h"

#include "menubar/panel/glass.h"
#include "menubar/panel/panel_placement.h"
#include "platform/window_blur.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWindow>

#include <cmath>

namespace velmora {
namespace {

/// Rounded outwards from the painted corners, which keeps their smooth edge.
QRegion roundedShape(QSize size) {
    QRegion shape;
    for (int top = 0; top < panelRadius; ++top) {
        const double rise = panelRadius - top - 0.5;
        const auto side = static_cast<int>(panelRadius - std::sqrt(panelRadius * panelRadius - rise * rise));
        shape += QRect({}, size).marginsRemoved({side, top, side, top});
    }
    return shape;
}

} // namespace

Popover::Popover(ImportModel& model, PopoverState& state, Prompts& prompts) : PopoverRoot(model, state, prompts) {
    setWindowTitle("Velmora panel");
    setWindowFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    setAttribute(Qt::WA_TranslucentBackground);
    // The panel is read while another program has the focus.
    setAttribute(Qt::WA_AlwaysShowToolTips);
    create();
}

void Popover::openBeside(const QRect& icon) {
    icon_ = icon;
    bringUpToDate();
    show();
    activateWindow();
}

void Popover::fit(QSize size) {
    const QScreen* screen = icon_.isEmpty() ? nullptr : QGuiApplication::screenAt(icon_.center());
    const QRect usable = (screen ? screen : QGuiApplication::primaryScreen())->availableGeometry();
    const QRect frame(panelPosition(size, screen ? icon_ : QRect(), usable), size);
    if (isVisible() && frame == geometry())
        return;
    setGeometry(frame);
    const QRegion shape = roundedShape(size);
    blurred_ = blurBehind(*windowHandle(), shape);
    // Without a compositor the corners would be black. Only X11 can be without one.
    if (QGuiApplication::platformName() == "xcb")
        setMask(shape);
}

} // namespace velmora
