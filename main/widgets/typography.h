#pragma once

#include <QFont>

namespace velmora {

/// The type scale.
enum class Style { title, title2, headline, body, callout, subheadline, caption, caption2 };

QFont interfaceFont(int size, QFont::Weight weight = QFont::Normal);
QFont interfaceFont(Style style);

/// From one baseline to the next.
int lineHeight(const QFont& font);

} // namespace velmora
