/*
 * Paints the progress bar and the status light, both of which glide to new values. Each keeps the
 * value it left, the value it is heading for and a Transition. A change first saves what is
 * visible now, then stores the target and restarts the transition. Painting blends the two and
 * requests another frame until the transition is done.
 */
#include "menubar/panel/lights.h"

#include "menubar/panel/glass.h"
#include "widgets/drawing.h"

#include <cmath>

namespace velmora {
namespace {

constexpr int barHeight = 5;
constexpr double sweepSeconds = 1.4;
constexpr double stripeShare = 0.3;
constexpr int orbDiameter = 46;

QColor withOpacity(QColor color, float opacity) {
    color.setAlphaF(opacity);
    return color;
}

} // namespace

Bar::Bar(Live<std::optional<double>> value) {
    expanding().fixedHeight(barHeight);
    follow(*this, std::move(value), [this](std::optional<double> next) {
        if (next == value_)
            return;
        // Must be read before value_ changes. If a slide from 0.2 to 0.6 has reached 0.4 when 0.8
        // arrives, the bar goes on from 0.4. After the stripe there is nothing to slide from, so
        // it starts at the new value.
        previous_ = value_ ? shownValue() : next.value_or(0);
        value_ = next;
        change_.start(*this);
    });
}

double Bar::shownValue() const {
    return std::lerp(previous_, value_.value_or(0), change_.progress());
}

void Bar::paintEvent(QPaintEvent*) {
    const QRectF track = rect();
    Canvas canvas(*this);
    canvas.fill(track, barHeight, white(0.14F));
    if (value_) {
        // Never narrower than the bar is high, so that a value of 0 still shows a round dot.
        const double filled = std::max<double>(track.width() * shownValue(), barHeight);
        canvas.fill(QRectF(0, 0, filled, barHeight) & track, barHeight, UIStyle::white);
    } else {
        const double phase = std::fmod(animationClock(), sweepSeconds) / sweepSeconds;
        // The stripe enters and leaves completely: on a track 200 wide it is 60 wide and moves
        // from -60 at phase 0, through 70 at half, to 200.
        const double start = track.width() * ((1 + stripeShare) * phase - stripeShare);
        canvas.fill(QRectF(start, 0, track.width() * stripeShare, barHeight) & track, barHeight, white(0.7F));
    }
    if (!value_ || change_.progress() < 1)
        nextFrame_.request();
}

Orb::Orb(Live<QColor> color) {
    setFixedSize(QSize(orbDiameter, orbDiameter).grownBy(halo));
    follow(*this, std::move(color), [this](const QColor& next) {
        if (next == color_)
            return;
        // The first colour has no valid predecessor, so it appears without a fade.
        previous_ = color_.isValid() ? shownColor() : next;
        color_ = next;
        change_.start(*this);
    });
}

QColor Orb::shownColor() const {
    const auto share = static_cast<float>(change_.progress());
    return QColor::fromRgbF(std::lerp(previous_.redF(), color_.redF(), share),
        std::lerp(previous_.greenF(), color_.greenF(), share), std::lerp(previous_.blueF(), color_.blueF(), share));
}

void Orb::paintEvent(QPaintEvent*) {
    const QRectF ball = rect() - halo;
    const auto at = [&](double x, double y) { return ball.topLeft() + QPointF(x, y) * orbDiameter; };
    Canvas canvas(*this);
    canvas.setPen(Qt::NoPen);
    // The shadow reaches 29 from a centre 2 below the ball's, which extends past the ball by 4
    // above, 6 at the sides and 8 below: exactly the halo.
    paintSoftCircle(canvas, ball.center() + QPointF(0, 2), orbDiameter / 2.0, 6, withOpacity(Qt::black, 0.35F));

    const QColor color = shownColor();
    QRadialGradient body(at(0.35, 0.3), 34);
    // Stops are fractions of the radius, so these lie 2, 18 and 34 from the off-centre focus.
    body.setStops({{2.0 / 34, withOpacity(color, 0.95F)}, {18.0 / 34, withOpacity(color, 0.75F)},
        {1, withOpacity(color, 0.35F)}});
    canvas.setBrush(body);
    canvas.drawEllipse(ball);

    QRadialGradient highlight(at(0.3, 0.25), 16);
    highlight.setStops({{0, withOpacity(Qt::white, 0.35F)}, {1, withOpacity(Qt::white, 0)}});
    canvas.setBrush(highlight);
    canvas.drawEllipse(ball);

    if (change_.progress() < 1)
        nextFrame_.request();
}

} // namespace velmora
