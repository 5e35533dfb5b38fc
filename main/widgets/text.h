#pragma once

#include "widgets/fluent.h"
#include "widgets/symbol.h"
#include "widgets/text_block.h"
#include "widgets/typography.h"
#include "widgets/ui_style.h"

#include <QLabel>

#include <deque>
#include <optional>

namespace velmora {

/// Text that is always plain, wraps wherever it must, and never makes its container wider.
class Text : public Fluent<Text, QLabel> {
public:
    Text(Live<QString> content, const QFont& font);

    Text& fontSize(int size);
    Text& weight(QFont::Weight weight);
    Text& medium() { return weight(QFont::Medium); }
    Text& semibold() { return weight(QFont::DemiBold); }
    Text& color(Live<Color> color);
    Text& secondary() { return color(UIStyle::secondary); }
    /// At most so many; what does not fit is cut from the last one.
    Text& lines(int limit, Qt::TextElideMode elision = Qt::ElideRight);
    Text& aligned(Qt::Alignment alignment);
    Text& monospacedDigits();
    /// Keeps each of these phrases on one line.
    Text& unbroken(QStringList phrases);
    Text& selectable();
    /// Stands before the first line; in the colour of the text unless it is given one.
    Text& symbol(Live<Symbol> symbol, std::optional<Color> color = {});
    /// Takes no room while there is nothing to say.
    Text& hiddenIfEmpty();

    /// As the next refresh will show it.
    QString content() const { return content_.read(); }
    /// Includes what was cut from the selected stretch.
    QString selection() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    int symbolSide() const;
    int textInset() const;
    const TextBlock& block(int width) const;
    int positionAt(QPointF point) const;
    void select(int anchor, int cursor);
    void selectAll();

    Live<QString> content_;
    TextBlock::Format format_;
    Color color_ = UIStyle::primary;
    std::optional<Symbol> symbol_;
    std::optional<Color> symbolColor_;
    bool selectable_ = false;
    int anchor_ = 0;
    int cursor_ = 0;
    /// For the last few widths asked about: a layout pass asks again and again.
    mutable std::deque<TextBlock> blocks_;
};

Text& text(Live<QString> content, Style style = Style::body);
Text& text(Live<QString> content, int size);
/// A small remark in the secondary colour.
Text& caption(Live<QString> content);

} // namespace velmora
