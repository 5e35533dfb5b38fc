#include "widgets/typography.h"

#include <QFontInfo>

namespace velmora {

QFont interfaceFont(int size, QFont::Weight weight) {
    QFont font("Inter");
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(size);
    font.setWeight(weight);
    // Unhinted glyphs keep their designed spacing, so a line breaks at the same word at every scale.
    font.setHintingPreference(QFont::PreferNoHinting);
    // The face is drawn for small sizes and looks loose in titles.
    if (size >= 17)
        font.setLetterSpacing(QFont::AbsoluteSpacing, size * -0.018);
    return font;
}

QFont interfaceFont(Style style) {
    switch (style) {
    case Style::title:
        return interfaceFont(22);
    case Style::title2:
        return interfaceFont(18);
    case Style::headline:
        return interfaceFont(13, QFont::DemiBold);
    case Style::body:
        return interfaceFont(13);
    case Style::callout:
    case Style::subheadline:
        return interfaceFont(12);
    case Style::caption:
        return interfaceFont(11);
    case Style::caption2:
        return interfaceFont(10);
    }
    return {};
}

int lineHeight(const QFont& font) {
    const int size = font.pixelSize() > 0 ? font.pixelSize() : QFontInfo(font).pixelSize();
    return size + (size < 17 ? 4 : 6);
}

} // namespace velmora
