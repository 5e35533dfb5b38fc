#pragma once

#include <QFont>
#include <QStringList>
#include <QTextLayout>

namespace velmora {

/// Plain text, broken into lines of one width and shortened to a number of them.
class TextBlock {
public:
    struct Format {
        QFont font;
        /// 0 for as many as it takes.
        int lines = 0;
        Qt::TextElideMode elision = Qt::ElideRight;
        Qt::Alignment alignment = Qt::AlignLeft;
        bool evenDigits = false;
        /// Phrases that no line ends in the middle of.
        QStringList unbroken;

        bool operator==(const Format&) const = default;
    };

    TextBlock(QString text, Format format, int width);

    bool holds(const QString& text, const Format& format) const { return text == text_ && format == format_; }
    int width() const { return width_; }
    /// Of the lines themselves.
    QSize size() const;
    const QTextLayout& layout() const { return layout_; }

    /// Positions count in the text as it is shown.
    int positionAt(QPointF point) const;
    /// What lies between two positions, with whatever an ellipsis stands for.
    QString original(int from, int to) const;

private:
    void breakLines(const QString& shown);

    const QString text_;
    const Format format_;
    const int width_;
    QTextLayout layout_;
    /// How much of the text's beginning is shown unchanged.
    qsizetype intact_;
};

} // namespace velmora
