#pragma once

#include <QColor>
#include <QImage>

#include <functional>

namespace velmora::test {

/// The smallest rectangle around the pixels that match; null if none does.
inline QRect boundsOf(const QImage& image, const std::function<bool(const QColor&)>& matches) {
    QRect bounds;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (matches(image.pixelColor(x, y)))
                bounds |= QRect(x, y, 1, 1);
    return bounds;
}

inline bool isVisible(const QColor& colour) {
    return colour.alpha() > 0;
}

/// Matches what is opaque and within a rounding error of `wanted`.
inline auto isColour(const QColor& wanted) {
    return [wanted](const QColor& colour) {
        return colour.alpha() == 255 && qAbs(colour.red() - wanted.red()) <= 2 &&
               qAbs(colour.green() - wanted.green()) <= 2 && qAbs(colour.blue() - wanted.blue()) <= 2;
    };
}

} // namespace velmora::test
