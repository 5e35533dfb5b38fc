#include "menubar/status_item.h"

#include "menubar/application_icon.h"
#include "platform/workers.h"

#include <QGuiApplication>
#include <QPainter>

namespace velmora {
namespace {

QColor colourOf(StatusDot dot) {
    if (dot == StatusDot::blue)
        return {10, 132, 255};
    return dot == StatusDot::red ? QColor(255, 69, 58) : QColor(48, 209, 88);
}

/// A tray shows one square picture and no title, so the "●" sits on the card's corner, in a gap cut out for it.
void paintDot(QPixmap& picture, const QColor& colour) {
    const double side = picture.deviceIndependentSize().width();
    const double radius = side * 0.23;
    const double gap = side * 0.07;
    const QPointF centre(side - radius, side - radius);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(colour);
    painter.setCompositionMode(QPainter::CompositionMode_Clear);
    painter.drawEllipse(centre, radius + gap, radius + gap);
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    painter.drawEllipse(centre, radius, radius);
}

QIcon iconWith(StatusDot dot) {
    const QIcon card = applicationIcon();
    QIcon icon;
    for (const int side : {16, 22, 24, 32, 48, 64}) {
        QPixmap picture = card.pixmap(side);
        if (dot != StatusDot::none)
            paintDot(picture, colourOf(dot));
        icon.addPixmap(picture);
    }
    return icon;
}

} // namespace

StatusItem::StatusItem(std::function<void()> onClick) : icon_(iconWith(StatusDot::none)) {
    icon_.setToolTip("Velmora");
    icon_.setContextMenu(&menu_);
    QObject::connect(&icon_, &QSystemTrayIcon::activated, &icon_,
        [onClick = std::move(onClick)](QSystemTrayIcon::ActivationReason reason) {
            // The second of two quick clicks is reported as a double click.
            if (reason == QSystemTrayIcon::Trigger || reason == QSystemTrayIcon::DoubleClick)
                runGuarded(onClick);
        });
    // Off the screen no tray can ever appear, and Qt complains when it is asked to wait for one.
    if (QGuiApplication::platformName() != "offscreen")
        icon_.show();
}

void StatusItem::setDot(StatusDot dot) {
    if (std::exchange(dot_, dot) != dot)
        icon_.setIcon(iconWith(dot));
}

} // namespace velmora
