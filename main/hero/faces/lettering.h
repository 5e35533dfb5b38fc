#pragma once

#include <QColor>
#include <QFont>
#include <QRectF>
#include <QString>

#include <limits>
#include <vector>

class QPainter;

// Text for the card faces, at any fraction of a point and the same on every screen.

namespace velmora::faces {

enum class Weight { light = 300, medium = 500, semibold = 600, bold = 700, heavy = 800, black = 900 };
enum class Design { standard, rounded, serif, handwriting };

struct Type {
    double size;
    Weight weight;
    QColor colour = Qt::white;
    Design design = Design::standard;
};

/// One line of plain text.
class Line {
public:
    static constexpr double anyHeight = std::numeric_limits<double>::infinity();

    Line(QString text, const Type& type);

    /// Shrunk as far as needed, but to no less than `minScale` of its size; what is too wide then is cut at its end.
    Line fitted(double width, double minScale = 1, double height = anyHeight) const;

    /// Broken into one line or two, and shrunk and cut as by `fitted` if two are not enough.
    std::vector<Line> fittedInTwo(double width, double minScale) const;

    const QString& text() const { return text_; }
    double size() const { return size_; }
    double width() const;
    double height() const;
    double ascent() const;

    void draw(QPainter& painter, QPointF topLeft) const;

    /// Turned clockwise by `degrees` about its centre.
    void drawCentred(QPainter& painter, QPointF centre, double degrees = 0) const;

private:
    Line with(QString text, double size) const;
    qsizetype firstLineLength(double width) const;

    /// Points for each unit of `font_`.
    double unit() const;

    QString text_;
    double size_;
    QColor colour_;
    QFont font_;
    /// The width of a round pen that is run along the letters' outlines, in units of `font_`.
    double spread_ = 0;
};

} // namespace velmora::faces
