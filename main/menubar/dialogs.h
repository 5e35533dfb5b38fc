#pragma once

#include "model/services.h"

namespace velmora {

enum class AlertAnswer { accept, decline, dismissed };

/// Runs the event loop until the user has pressed one of the two buttons, or Escape, or has closed the alert.
AlertAnswer runAlert(const Prompts::Question& question);

/// Asks with an alert or a folder panel over whichever window the user is in.
class Dialogs final : public Prompts {
public:
    bool confirm(const Question& question) override { return runAlert(question) == AlertAnswer::accept; }
    std::optional<Path> chooseFolder(const FolderRequest& request) override;
};

} // namespace velmora
