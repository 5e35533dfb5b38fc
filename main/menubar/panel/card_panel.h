#pragma once

#include "menubar/panel/card_status.h"
#include "menubar/panel/popover_state.h"
#include "model/import_model.h"
#include "widgets/view.h"

namespace velmora {

/// The panel's main screen: whether the card is safe to format, the one next step, and where projects go.
class CardPanel final : public View {
public:
    CardPanel(ImportModel& model, PopoverState& state, Prompts& prompts);

private:
    // card_panel.cpp
    Element header();
    Element projectsBox();
    Element projectsRow();
    Element pendingCards();
    Element bottomBar();
    void chooseProjectsFolder();

    // card_actions.cpp
    Element actions();
    Element chooseRow();
    Element safeBox();
    Element nextSteps();
    Element copying();
    Element activeJobProgress();
    Condition showing(CardActions actions) const;
    void fileShoot(const Uuid& id);
    void fileDefaultShoot();
    void chooseProject();
    void openBothFolders() const;

    ImportModel& model_;
    PopoverState& state_;
    Prompts& prompts_;

    // Read once for each refresh, so that the light, the line and the actions never disagree.
    CardStatus card_;
    ProjectsRow projects_;

    /// Those that have a row.
    std::vector<Path> listedCards_;
};

} // namespace velmora
