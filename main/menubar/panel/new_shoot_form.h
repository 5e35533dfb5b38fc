#pragma once

#include "menubar/panel/popover_state.h"
#include "menubar/panel/shoot_draft.h"
#include "widgets/symbol.h"
#include "widgets/view.h"

namespace velmora {

/// The panel's screen for filing one shoot: name the property, see what will be made, and copy.
class NewShootForm final : public View {
public:
    NewShootForm(ImportModel& model, PopoverState& state);

    /// Another shoot than the last one, or none, starts the form afresh.
    void present(const std::optional<Uuid>& shoot);

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    Element header();
    Element arrow(Symbol symbol, int steps, const QString& help);
    Element propertyBlock();
    Element bookingRow(size_t place);
    Element projectRow(int place);
    Element planCard();
    Element buttons();

    void comeOnScreen();
    void copy();

    ImportModel& model_;
    PopoverState& state_;
    ShootDraft draft_;
    QWidget* addressField_ = nullptr;
    /// Hands each new day of bookings to the draft. Set while the form is on screen.
    std::optional<Subscription> onScreen_;

    // As the rows show them.
    std::vector<Booking> bookings_;
    QStringList projects_;
};

} // namespace velmora
