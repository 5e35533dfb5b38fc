#pragma once

#include <QIcon>

namespace velmora {

/// For windows, the tray and notifications.
inline QIcon applicationIcon() {
    return QIcon(":/velmora.svg");
}

} // namespace velmora
