#pragma once

// The view kit. Main thread only.
//
// A view is one nested expression, built once:
//
//     setContent(column({.spacing = 16, .padding = 28}, {
//         text("New empty project", Style::title2).semibold(),
//         text([this] { return error_; }).color(UIStyle::red).shownIf([this] { return !error_.isEmpty(); }),
//         row({button("Cancel", [this] { close(); }).shortcut(Qt::Key_Escape), spacer()}),
//     }));
//
// The lower-case functions make a widget on the heap and return it for further settings; whatever it is then placed in
// owns it. Where a function is given in place of a value, it is read again at every refresh (see view.h).

#include "widgets/button.h"
#include "widgets/choices.h"
#include "widgets/date_field.h"
#include "widgets/indicators.h"
#include "widgets/lazy_list.h"
#include "widgets/scroll_view.h"
#include "widgets/stack.h"
#include "widgets/text.h"
#include "widgets/text_field.h"
#include "widgets/view.h"
