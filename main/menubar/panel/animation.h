#pragma once

#include <QBasicTimer>
#include <QEasingCurve>
#include <QWidget>

#include <optional>

// Motion in the panel is a function of one clock, so that a recording can set the time of each frame. Main thread only.

namespace velmora {

/// While set, the panel draws a still substitute for its translucency.
inline bool offscreenPreview = false;

/// In seconds. While set, it stands in for the system's clock.
inline std::optional<double> previewClock;

/// In seconds.
double animationClock();

/// How far a change has come, from 0 to 1.
class Transition {
public:
    Transition(double seconds, QEasingCurve::Type curve) : seconds_(seconds), curve_(curve) {}

    /// What nobody sees is not animated: for a hidden `widget` the change is complete at once.
    void start(QWidget& widget);
    double progress() const;

private:
    const double seconds_;
    const QEasingCurve curve_;
    std::optional<double> started_;
};

/// Repaints a widget once, a frame later. Asked for from `paintEvent`, it runs no timer unless something is both moving
/// and on the screen.
class NextFrame final : private QObject {
public:
    explicit NextFrame(QWidget& widget) : widget_(widget) {}

    void request();

private:
    void timerEvent(QTimerEvent* event) override;

    QWidget& widget_;
    QBasicTimer timer_;
};

} // namespace velmora
