/*
 * Declares small widgets that display a symbol, ongoing work or a fraction done, with functions
 * that make them on the heap for use in a layout expression.
 */
#pragma once

#include "widgets/fluent.h"
#include "widgets/symbol.h"
#include "widgets/ui_style.h"

#include <QBasicTimer>
#include <QProgressBar>

#include <optional>

namespace velmora {

/// A symbol on its own.
class SymbolView : public Fluent<SymbolView> {
public:
    SymbolView(Live<Symbol> symbol, int fontSize);

    SymbolView& color(Live<Color> color);
    std::optional<Symbol> symbol() const { return symbol_; }

    QSize sizeHint() const override { return {side_, side_}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    // The edge of the square that the symbol is drawn in, worked out once from the font size; it
    // is also the size hint.
    const int side_;
    // Empty until a first value has been read; until then nothing is painted.
    std::optional<Symbol> symbol_;
    Color color_ = UIStyle::primary;
};

/// Sized to go with text of `fontSize`.
SymbolView& symbolView(Live<Symbol> symbol, int fontSize = 13);

/// Turns only while it is shown.
class Spinner : public Fluent<Spinner> {
public:
    explicit Spinner(Color color);

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    const Color color_;
    QBasicTimer timer_;
    // Eighths of a turn, 0 to 7. Hiding keeps it, so the spinner goes on from where it stopped.
    int step_ = 0;
};

Spinner& spinner(Color color = UIStyle::secondary);

class ProgressBar : public Fluent<ProgressBar, QProgressBar> {
public:
    explicit ProgressBar(Live<double> fraction);

protected:
    void paintEvent(QPaintEvent* event) override;
};

/// `fraction` runs from 0 to 1.
ProgressBar& progressBar(Live<double> fraction);

} // namespace velmora
