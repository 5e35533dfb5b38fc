#pragma once

#include "platform/path.h"

#include <QString>

#include <optional>

class QWidget;

namespace velmora {

struct FolderPanel {
    QString message;
    /// The title of the confirming button.
    QString prompt;
    /// Where the panel opens; the home folder if this is not there.
    std::optional<Path> start;
};

/// Runs the event loop until the user has chosen an existing folder, or cancelled. `parent` may be null.
std::optional<Path> runFolderPanel(QWidget* parent, const FolderPanel& panel);

} // namespace velmora
