/*
 * Posts a desktop notification when a card connects and withdraws it when the card is removed.
 * Both find it by an identifier made from the volume's path.
 */
#include "menubar/card_notifier.h"

#include "menubar/application_icon.h"
#include "platform/volume.h"

namespace velmora {
namespace {

std::string identifierOf(const Path& volume) {
    return "card-" + volume.native();
}

} // namespace

void CardNotifier::cardConnected(const Path& volume) {
    center_.post(identifierOf(volume),
        {.title = "Card connected: " + volumeName(volume).value_or(fileName(volume)),
            .body = "Click to choose which job this footage is from.",
            .clickLabel = "Open Velmora",
            .icon = applicationIcon().pixmap(64).toImage(),
            .onClick = [this, volume] {
                // Read at the time of the click, so a handler set after posting still counts, and
                // without one the click does nothing.
                if (onClick)
                    onClick(volume);
            }});
}

void CardNotifier::cardRemoved(const Path& volume) {
    center_.withdraw(identifierOf(volume));
}

} // namespace velmora
