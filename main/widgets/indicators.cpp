/*
 * Implements three widgets that show state and take no input: a symbol, a turning spinner and a
 * progress bar. Values that may change come in through `follow`, whose callbacks store them and
 * ask for a repaint just when they differ; painting then works from the stored state alone.
 */
#include "widgets/indicators.h"

#include "widgets/drawing.h"

#include <QEvent>

#include <algorithm>

namespace velmora {
namespace {

constexpr int spokes = 8;
constexpr int spokeMilliseconds = 100;
constexpr int progressSteps = 1000;

} // namespace

SymbolView::SymbolView(Live<Symbol> symbol, int fontSize) : side_(Symbol::sideFor(fontSize)) {
    rigid();
    follow(*this, std::move(symbol), [this](Symbol value) {
        // `exchange` stores the new symbol and yields the old one. The first symbol differs from
        // the empty start, so it is painted too.
        if (std::exchange(symbol_, value) != value)
            update();
    });
}

SymbolView& SymbolView::color(Live<Color> color) {
    follow(*this, std::move(color), [this](const Color& value) {
        if (std::exchange(color_, value) != value)
            update();
    });
    return *this;
}

void SymbolView::paintEvent(QPaintEvent*) {
    Canvas canvas(*this);
    QRectF square(0, 0, side_, side_);
    square.moveCenter(QRectF(rect()).center());
    if (symbol_)
        symbol_->draw(canvas, square, color_.in(*this));
}

SymbolView& symbolView(Live<Symbol> symbol, int fontSize) {
    return *new SymbolView(std::move(symbol), fontSize);
}

Spinner::Spinner(Color color) : color_(color) {
    setFixedSize(16, 16);
    setAccessibleName("In progress");
}

bool Spinner::event(QEvent* event) {
    if (event->type() == QEvent::Show) {
        timer_.start(spokeMilliseconds, this);
    } else if (event->type() == QEvent::Hide) {
        timer_.stop();
    } else if (event->type() == QEvent::Timer) {
        // Stays within 0 to 7, an eighth of a turn per tick, so a full turn takes 800 ms.
        step_ = (step_ + 1) % spokes;
        update();
    }
    return QWidget::event(event);
}

void Spinner::paintEvent(QPaintEvent*) {
    Canvas canvas(*this);
    canvas.translate(QRectF(rect()).center());
    canvas.rotate(360.0 * step_ / spokes);
    // Spokes go round clockwise from the current step and grow stronger, from about 0.26 opacity
    // for the first to 1 for the last. At step 2 the strongest points right, at 90 degrees, with
    // the others fading out behind it.
    for (int spoke = 1; spoke <= spokes; ++spoke) {
        canvas.rotate(360.0 / spokes);
        canvas.fill(QRectF(-1, -8, 2, 5), 1, color_.opacity(0.15F + 0.85F * static_cast<float>(spoke) / spokes));
    }
}

Spinner& spinner(Color color) {
    return *new Spinner(color);
}

ProgressBar::ProgressBar(Live<double> fraction) {
    setRange(0, progressSteps);
    setTextVisible(false);
    setFixedHeight(6);
    follow(*this, std::move(fraction), [this](double value) {
        // Anything not above 0, NaN included, gives 0, and anything above 1 gives 1000; 0.4567
        // becomes 457.
        const int steps = value > 0 ? qRound(std::min(value, 1.0) * progressSteps) : 0;
        if (steps == this->value())
            return;
        // `setValue` would paint at once, in the middle of a refresh.
        setUpdatesEnabled(false);
        setValue(steps);
        // Enabling updates again also schedules the repaint that `setValue` could not do.
        setUpdatesEnabled(true);
    });
}

void ProgressBar::paintEvent(QPaintEvent*) {
    Canvas canvas(*this);
    QRectF bar = rect();
    canvas.fill(bar, height(), UIStyle::primary.opacity(0.1F));
    // At least as wide as it is high, so that the ends stay round; even at 0 a dot of 6 by 6
    // shows.
    bar.setWidth(std::max(bar.height(), bar.width() * value() / progressSteps));
    canvas.fill(bar, height(), UIStyle::accent);
}

ProgressBar& progressBar(Live<double> fraction) {
    return *new ProgressBar(std::move(fraction));
}

} // namespace velmora
