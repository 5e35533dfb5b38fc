/*
 * Times the panel's motion: a transition stores its start and derives its progress from the clock
 * whenever asked, while NextFrame turns any number of requests into one repaint.
 */
#include "menubar/panel/animation.h"

#include "platform/dates.h"

namespace velmora {

double animationClock() {
    return previewClock.value_or(Seconds(std::chrono::steady_clock::now().time_since_epoch()).count());
}

void Transition::start(QWidget& widget) {
    started_ = widget.isVisible() ? std::optional(animationClock()) : std::nullopt;
    widget.update();
}

double Transition::progress() const {
    // Without a start the elapsed time equals the full duration, which gives 1.
    const double elapsed = started_ ? animationClock() - *started_ : seconds_;
    return elapsed < seconds_ ? curve_.valueForProgress(elapsed / seconds_) : 1;
}

void NextFrame::request() {
    if (!timer_.isActive())
        timer_.start(16, Qt::PreciseTimer, this);
}

void NextFrame::timerEvent(QTimerEvent*) {
    timer_.stop();
    widget_.update();
}

} // namespace velmora
