#include "widgets/symbol.h"

#include <QFont>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <map>

namespace velmora {
namespace {

/// A multiple of the 24 units that the glyphs are drawn on.
constexpr int outlineSide = 240;

/// Outlines scale to any size and screen, where rendered glyphs would snap to whole pixels.
const QPainterPath& outlineOf(char16_t glyph) {
    static std::map<char16_t, QPainterPath> outlines;
    const auto [entry, isNew] = outlines.try_emplace(glyph);
    if (isNew) {
        QFont font("Material Icons");
        font.setPixelSize(outlineSide);
        font.setHintingPreference(QFont::PreferNoHinting);
        entry->second.setFillRule(Qt::WindingFill);
        entry->second.addText(-outlineSide / 2.0, outlineSide / 2.0, font, QChar(glyph));
    }
    return entry->second;
}

} // namespace

void Symbol::draw(QPainter& painter, const QRectF& box, const QColor& color) const {
    const double scale = std::min(box.width(), box.height()) / outlineSide;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.translate(box.center());
    painter.scale(scale, scale);
    painter.fillPath(outlineOf(glyph_), color);
    painter.restore();
}

} // namespace velmora
