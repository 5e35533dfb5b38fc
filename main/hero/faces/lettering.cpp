/*
 * Measures, fits and draws single lines of text at any size from a font that stays at 200 pixels
 * to the em. The size is kept apart from the font: measurements are multiplied by unit(), and
 * drawing scales the painter by it. Fitting therefore works on cheap copies made by with(), which
 * change the text or size and keep the face chosen at construction. Where a heavier cut is
 * lacking, a round pen along the outlines thickens a lighter one.
 */
#include "hero/faces/lettering.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QTextLayout>

#include <algorithm>

namespace velmora::faces {
namespace {

/// Qt has fonts in whole pixels only, so all text is set at this size and scaled.
constexpr int unitsPerEm = 200;

/// From this size on, the tighter cut of the standard face is used.
constexpr double displaySize = 20;

constexpr double shrinkStep = 0.02;

struct Typeface {
    QString family;
    Weight weight;
    /// In ems.
    double spread = 0;
};

Typeface firstInstalled(const Typeface& wanted, const Typeface& packaged) {
    return QFontDatabase::hasFamily(wanted.family) ? wanted : packaged;
}

/// No package has a rounded cut of the standard face or a bold one of the handwriting. A round pen makes both from a
/// lighter weight.
Typeface typeface(const Type& type) {
    switch (type.design) {
    case Design::rounded:
        // The pen supplies the boldness here, so the weight asked for has no effect on rounded
        // text.
        return {"Inter", Weight::light, 0.105};
    case Design::serif:
        return firstInstalled({"Georgia", type.weight}, {"Caladea", type.weight});
    case Design::handwriting:
        return firstInstalled({"Bradley Hand", type.weight}, {"Chilanka", Weight::light, 0.05});
    case Design::standard:
        break;
    }
    // Decided by the size at construction: a line of 27 points that is later shrunk to 14 keeps
    // the display cut.
    return {type.size < displaySize ? "Inter" : "Inter Display", type.weight};
}

} // namespace

Line::Line(QString text, const Type& type) : text_(std::move(text)), size_(type.size), colour_(type.colour) {
    const Typeface face = typeface(type);
    spread_ = face.spread * unitsPerEm;
    font_.setFamily(face.family);
    font_.setWeight(static_cast<QFont::Weight>(face.weight));
    font_.setPixelSize(unitsPerEm);
    // The pen widens each letter by half its width on either side. For rounded text it is 21 units
    // wide, and 12.6 units of spacing give back part of the lost room.
    font_.setLetterSpacing(QFont::AbsoluteSpacing, spread_ * 0.6);
    // Hinting would fit the letters to the pixel grid of the 200-pixel font, which is not the grid
    // they are finally drawn on.
    font_.setHintingPreference(QFont::PreferNoHinting);
    font_.setStyleStrategy(QFont::NoSubpixelAntialias);
}

Line Line::fitted(double width, double minScale, double height) const {
    // The parameters hide the methods of the same name, hence `this->`. A negative width counts as
    // zero.
    const double widthScale = this->width() > width ? std::max(width, 0.0) / this->width() : 1;
    Line line = with(text_, size_ * std::clamp(std::min(widthScale, height / this->height()), minScale, 1.0));
    if (widthScale < minScale)
        line.text_ = QFontMetricsF(font_).elidedText(text_, Qt::ElideRight, width / line.unit());
    return line;
}

std::vector<Line> Line::fittedInTwo(double width, double minScale) const {
    // The scale falls in steps of 0.02 and is held at the minimum, where the loop is sure to
    // return.
    for (double scale = 1;; scale = std::max(scale - shrinkStep, minScale)) {
        const double size = size_ * scale;
        const qsizetype length = with(text_, size).firstLineLength(width);
        if (length == text_.size())
            return {with(text_, size)};
        const Line second = with(text_.mid(length), size);
        // Above the minimum the second line already fits and `fitted` leaves it alone; at the
        // minimum it may be cut. Trimming removes the space at which the first line was broken.
        if (second.width() <= width || scale <= minScale)
            return {with(text_.left(length).trimmed(), size), second.fitted(width)};
    }
}

double Line::width() const {
    return QFontMetricsF(font_).horizontalAdvance(text_) * unit();
}

double Line::height() const {
    return QFontMetricsF(font_).height() * unit();
}

double Line::ascent() const {
    return QFontMetricsF(font_).ascent() * unit();
}

void Line::draw(QPainter& painter, QPointF topLeft) const {
    painter.save();
    // Text is drawn from its baseline, so the origin moves down by the ascent. This is in points
    // and must come before the scaling.
    painter.translate(topLeft + QPointF(0, ascent()));
    painter.scale(unit(), unit());
    painter.setFont(font_);
    painter.setPen(colour_);
    painter.drawText(QPointF(), text_);
    if (spread_ > 0) {
        QPainterPath outlines;
        outlines.addText(QPointF(), font_, text_);
        painter.strokePath(outlines, QPen(colour_, spread_, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    }
    painter.restore();
}

void Line::drawCentred(QPainter& painter, QPointF centre, double degrees) const {
    painter.save();
    painter.translate(centre);
    painter.rotate(degrees);
    // By its capitals, since typefaces differ in the room they keep above and below them.
    draw(painter, {-width() / 2, QFontMetricsF(font_).capHeight() * unit() / 2 - ascent()});
    painter.restore();
}

Line Line::with(QString text, double size) const {
    Line line = *this;
    line.text_ = std::move(text);
    line.size_ = size;
    return line;
}

qsizetype Line::firstLineLength(double width) const {
    QTextOption wrapping;
    wrapping.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    // QTextLayout breaks at a line separator but not at a newline. One character replaces one, so
    // the returned length still indexes `text_`.
    QTextLayout layout(QString(text_).replace('\n', QChar::LineSeparator), font_);
    layout.setTextOption(wrapping);
    layout.beginLayout();
    QTextLine first = layout.createLine();
    // The font is measured in its own units, so the width in points is converted; at 13 points a
    // unit is 0.065.
    first.setLineWidth(width / unit());
    layout.endLayout();
    return first.textLength();
}

double Line::unit() const {
    return size_ / unitsPerEm;
}

} // namespace velmora::faces
