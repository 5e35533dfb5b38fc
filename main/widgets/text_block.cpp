/*
 * Lays out plain text at a fixed width and shortens it to a line limit. The constructor breaks the
 * whole text first; only if the last line stops short of the end does it elide that line and break
 * again. Positions count in the shown text, and `original` leads them back to the full one.
 */
#include "widgets/text_block.h"

#include "widgets/typography.h"

#include <QFontMetricsF>
#include <QtMath>

#include <algorithm>

namespace velmora {
namespace {

/// Pads every digit to the width of a zero, half on either side. This Qt cannot ask a font for its tabular figures.
QList<QTextLayout::FormatRange> evenDigitSpacing(const QString& text, const QFont& font) {
    const QFontMetricsF metrics(font);
    const auto padding = [&](qsizetype index) {
        const bool isDigit = index < text.size() && text[index].isDigit();
        return isDigit ? (metrics.horizontalAdvance(u'0') - metrics.horizontalAdvance(text[index])) / 2 : 0.0;
    };
    QList<QTextLayout::FormatRange> ranges;
    for (int index = 0; index < text.size(); ++index) {
        QTextCharFormat format;
        format.setFontLetterSpacingType(QFont::AbsoluteSpacing);
        // Spacing follows its character, so the half that belongs before a digit goes to the
        // character ahead of it. With a zero 8 wide and a 1 of 5, `a1b` gets 1.5 after the a and
        // 1.5 after the 1.
        format.setFontLetterSpacing(padding(index) + padding(index + 1));
        if (format.fontLetterSpacing() != 0)
            ranges.append({index, 1, format});
    }
    return ranges;
}

} // namespace

TextBlock::TextBlock(QString text, Format format, int width)
    : text_(std::move(text)), format_(std::move(format)), width_(width), intact_(text_.size()) {
    QTextOption option(format_.alignment);
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout_.setTextOption(option);
    layout_.setFont(format_.font);
    layout_.setCacheEnabled(true);

    // Both replacements swap one character for one, so positions in `whole` are still positions in
    // `text_`.
    QString whole = QString(text_).replace(u'\n', QChar::LineSeparator);
    for (const QString& phrase : format_.unbroken)
        whole.replace(phrase, QString(phrase).replace(u' ', QChar::Nbsp));
    breakLines(whole);
    const QTextLine last = layout_.lineAt(layout_.lineCount() - 1);
    if (last.textStart() + last.textLength() >= whole.size())
        return;

    // Takes everything from the last line's start to the end. A separator left in here would break
    // the elided line in two.
    const QString rest = whole.mid(last.textStart()).replace(QChar::LineSeparator, u' ');
    const QString elided = QFontMetricsF(format_.font).elidedText(rest, format_.elision, width_ - 1);
    // If the last line starts at 20 and `quick brown fox` becomes `quick br…`, the two part after
    // 8 characters and 28 are intact.
    intact_ = last.textStart() + (std::ranges::mismatch(rest, elided).in1 - rest.begin());
    breakLines(whole.left(last.textStart()) + elided);
}

void TextBlock::breakLines(const QString& shown) {
    layout_.setText(shown);
    if (format_.evenDigits)
        layout_.setFormats(evenDigitSpacing(shown, format_.font));
    // Capitals are centred in the line, and a fallback font's taller glyphs do not move the baseline.
    const int pitch = lineHeight(format_.font);
    // With a pitch of 17 and capitals 9 high the baseline lies 13 down, leaving 4 above the
    // capitals and 4 below.
    const int baseline = qRound((pitch + QFontMetricsF(format_.font).capHeight()) / 2);
    layout_.beginLayout();
    for (int index = 0; format_.lines == 0 || index < format_.lines; ++index) {
        QTextLine line = layout_.createLine();
        if (!line.isValid())
            break;
        line.setLineWidth(width_);
        line.setPosition({0, index * pitch + baseline - line.ascent()});
    }
    layout_.endLayout();
}

QSize TextBlock::size() const {
    double widest = 0;
    for (int index = 0; index < layout_.lineCount(); ++index)
        widest = std::max(widest, layout_.lineAt(index).naturalTextWidth());
    return {qCeil(widest), layout_.lineCount() * lineHeight(format_.font)};
}

int TextBlock::positionAt(QPointF point) const {
    const int line = std::clamp(qFloor(point.y() / lineHeight(format_.font)), 0, layout_.lineCount() - 1);
    return layout_.lineAt(line).xToCursor(point.x());
}

QString TextBlock::original(int from, int to) const {
    const auto inText = [&](qsizetype position) {
        // Past the intact part, positions are counted from the end, which both texts share. If 35
        // characters are shown as 29 with 28 intact, position 29 means 35, so selecting the
        // ellipsis yields the last 7.
        return position <= intact_ ? position : text_.size() - (layout_.text().size() - position);
    };
    return text_.mid(inText(from), inText(to) - inText(from));
}

} // namespace velmora
