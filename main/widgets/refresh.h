#pragma once

#include "widgets/live.h"

class QWidget;

// How a widget keeps up with what it shows. A refresh walks a view from the outside in and stops at whatever is hidden,
// so a condition that hides a container also guards all that is read inside it.

namespace velmora {

/// Runs `read` at every refresh that finds `widget` shown, before the widgets inside it are refreshed.
void readAtRefresh(QWidget& widget, Action read);

/// Shows `widget` only while `condition` holds. A hidden widget takes no room.
void showWhile(QWidget& widget, Condition condition);
void enableWhile(QWidget& widget, Condition condition);

/// Hands `apply` a constant at once, and anything else at every refresh.
template <class T, class Apply>
void follow(QWidget& widget, Live<T> value, Apply apply) {
    if (value.isConstant())
        apply(value.read());
    else
        readAtRefresh(widget, [value = std::move(value), apply = std::move(apply)] { apply(value.read()); });
}

/// Refreshes `widget` and all inside it, now. No exception leaves it.
void refreshTree(QWidget& widget);

/// Hides `widget` for good and deletes it later, so it may be in the middle of an event.
void retire(QWidget& widget);

/// Whether `widget` was hidden on purpose, as opposed to not having been shown yet.
bool isOmitted(const QWidget& widget);

} // namespace velmora
