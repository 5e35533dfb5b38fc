/*
 * Builds a popup menu from a list of entries and runs the chosen action on behalf of the owner.
 */
#include "widgets/menu.h"

#include "widgets/view.h"

#include <QMenu>

namespace velmora {

void popUpMenu(QWidget& owner, QPoint screenPosition, const std::vector<MenuEntry>& entries) {
    constexpr int widestTitle = 420;
    auto* menu = new QMenu(&owner);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->setPalette(owner.palette());
    for (const MenuEntry& entry : entries) {
        // A menu takes what follows a tab for the entry's shortcut.
        const QString title = QString(entry.title).replace(u'\t', u' ');
        // Shortened before the "&" is doubled, so that the cut cannot split a pair or count the
        // extra signs.
        QAction* item =
            menu->addAction(withoutMnemonic(menu->fontMetrics().elidedText(title, Qt::ElideMiddle, widestTitle)));
        item->setEnabled(entry.enabled);
        // The action is copied, since the menu outlives this call and perhaps `entries`; the
        // connection ends with the owner.
        QObject::connect(item, &QAction::triggered, &owner, [&owner, action = entry.action] {
            if (owner.isEnabled() && owner.isVisible())
                perform(owner, action);
        });
    }
    menu->popup(screenPosition);
}

QString withoutMnemonic(QString title) {
    return title.replace(u'&', "&&");
}

} // namespace velmora
