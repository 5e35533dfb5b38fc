#pragma once

#include "widgets/live.h"

#include <QPoint>
#include <QString>

#include <vector>

class QWidget;

namespace velmora {

struct MenuEntry {
    /// Shown as typed.
    QString title;
    Action action;
    bool enabled = true;
};

/// Returns at once. A choice does nothing if `owner` has been disabled or hidden meanwhile.
void popUpMenu(QWidget& owner, QPoint screenPosition, const std::vector<MenuEntry>& entries);

/// The form of `title` that Qt's buttons and menus show as typed, where they would take "&" for a mnemonic.
QString withoutMnemonic(QString title);

} // namespace velmora
