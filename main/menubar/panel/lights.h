#pragma once

#include "menubar/panel/animation.h"
#include "widgets/fluent.h"

#include <optional>

// The panel's two moving indicators.

namespace velmora {

/// A thin progress bar. Without a value, a stripe sweeps across it.
class Bar final : public Fluent<Bar> {
public:
    explicit Bar(Live<std::optional<double>> value = std::optional<double>());

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    double shownValue() const;

    std::optional<double> value_;
    double previous_ = 0;
    Transition change_{0.3, QEasingCurve::OutQuad};
    NextFrame nextFrame_{*this};
};

/// The round status light.
class Orb final : public Fluent<Orb> {
public:
    /// The widget is larger than the light by this much, to hold its shadow.
    static constexpr QMargins halo{6, 4, 6, 8};

    explicit Orb(Live<QColor> color);

    /// The one that it shows or is fading to.
    QColor color() const { return color_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor shownColor() const;

    QColor color_;
    QColor previous_;
    Transition change_{0.4, QEasingCurve::InOutQuad};
    NextFrame nextFrame_{*this};
};

} // namespace velmora
