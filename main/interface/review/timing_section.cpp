/*
 * Builds the fold for shoots whose time or grouping came out wrong: choosing another booking,
 * dropping it, correcting the camera clock, and joining two shoots. Most of it hands the request
 * to the model. The minutes field is the exception: its text stays with the caller and reaches the
 * model only when it is applied.
 */
#include "interface/review/sections.h"
#include "interface/review/wording.h"
#include "platform/labels.h"
#include "widgets/kit.h"

namespace velmora {
namespace {

// The advice goes into `aiMessage`, which the destination section shows below the project name
// that is now to be typed.
void dropBooking(const ShownShoot& shoot) {
    shoot.edit(clearBooking);
    shoot.model.aiMessage = "Enter a project name above. Calendar matching is optional.";
}

// Text that is refused leaves the clock as it was: "90" is passed on, while "90 min" only sets the
// error.
void applyClock(ImportModel& model, const QString& offsetText) {
    if (const auto minutes = parseClockMinutes(offsetText))
        model.updateClock(*minutes);
    else
        model.error = "Use a number of minutes between −10080 and 10080.";
}

Stack& clockCorrection(const ShownShoot& shoot, QString& offsetText) {
    // Uses the clock the model holds and not the text in the field, so the right-hand date does
    // not follow the typing.
    const auto effect = [&shoot] {
        const Time first = shoot.summary().first;
        return dateLabel(first) + " → " + dateLabel(shoot.model.onCalendar(first));
    };
    return column({
        text("Camera time is wrong", Style::subheadline).medium(),
        row({
            text("Adjust by"),
            textField("Minutes", bindingTo(offsetText)).fixedWidth(70),
            text("minutes"),
            button("Apply to this card", [&shoot, &offsetText] { applyClock(shoot.model, offsetText); }),
        }),
        text(effect, Style::caption).monospacedDigits(),
        caption("For matching only, across this card. Resets on rescan. Source metadata stays unchanged."),
    });
}

} // namespace

Stack& timingSection(const ShownShoot& shoot, QString& offsetText) {
    ImportModel& model = shoot.model;
    // Asked by id on every use, because the neighbours of a shoot change with splits and merges.
    const auto canCombine = [&shoot] { return canCombineWithNext(*shoot.model.groups, shoot.id); };
    Toggle& remember = checkbox("Remember this card’s camera folder", bindingTo(model.rememberCamera));
    remember.title().fontSize(interfaceFont(Style::callout).pixelSize());
    return column({.spacing = 16, .padding = {0, 12, 0, 0}},
        {
            row({
                button("We shot earlier / later…", [&model] { model.showBookingPicker = true; }),
                button("No booking — enter a name", [&shoot] { dropBooking(shoot); }),
            }),
            caption("Late or early? Choose the real booking. This never changes the calendar or your camera clock."),
            clockCorrection(shoot, offsetText),
            remember,
            caption("Cards can move between cameras. Check the camera folder each time."),
            button("Combine with next shoot", [&model] { model.mergeNext(); }).enabledIf(canCombine),
        });
}

} // namespace velmora
