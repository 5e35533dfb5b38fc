#pragma once

#include "menubar/panel/popover_state.h"
#include "model/import_model.h"
#include "widgets/view.h"

namespace velmora {

/// All that the panel holds: the new-shoot form while a shoot is being filed, else the card panel. It is a window of
/// its own, and always just as large as its content.
class PopoverRoot : public View {
public:
    /// All three must outlive the view.
    PopoverRoot(ImportModel& model, PopoverState& state, Prompts& prompts);

    /// Reads the model and takes the size that goes with it, also while hidden.
    void bringUpToDate();

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

    /// Called with the content's size whenever that may have changed.
    virtual void fit(QSize size) { resize(size); }

    /// Whether the desktop blurs what lies behind the window.
    bool blurred_ = false;

private:
    std::optional<Uuid> shootToFile() const;
    QSize contentSize() const;

    ImportModel& model_;
    PopoverState& state_;
    bool showsForm_ = false;
};

} // namespace velmora
