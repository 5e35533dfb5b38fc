#pragma once

#include "platform/path.h"

#include <QString>

#include <optional>

// What the model needs from a person or the desktop. It calls all of it on the main thread.

namespace velmora {

class Volumes;

/// Modal questions. The event loop may run while one is open.
class Prompts {
public:
    struct Question {
        QString message;
        QString detail;
        /// The first and default button.
        QString accept;
        QString decline;
    };

    struct FolderRequest {
        QString message;
        /// The text of the confirming button.
        QString prompt;
        /// Where the chooser opens, if that exists.
        std::optional<Path> start;
    };

    virtual ~Prompts() = default;

    /// Whether the user chose `accept`.
    virtual bool confirm(const Question& question) = 0;

    /// An existing folder; none if the user cancels.
    virtual std::optional<Path> chooseFolder(const FolderRequest& request) = 0;
};

/// The notification that tells of a connected card.
class CardNotifications {
public:
    virtual ~CardNotifications() = default;

    virtual void cardConnected(const Path& volume) = 0;

    /// Called for every volume that goes, whether or not it was announced.
    virtual void cardRemoved(const Path& volume) = 0;
};

/// Each must outlive the model. One that is left out takes away only its own feature: no card is seen or ejected, every
/// question is declined, nothing is announced.
struct ModelServices {
    Volumes* volumes = nullptr;
    Prompts* prompts = nullptr;
    CardNotifications* notifications = nullptr;
};

} // namespace velmora
