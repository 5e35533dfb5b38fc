/*
 * Draws a player's current frame over a bar with a play button, two times and a scrubber. The
 * followed player arrives in attach, which keeps a weak reference and subscribes to its changes;
 * these ask for a refresh, during which the closures built in screen and controls query the player
 * again. User input goes the other way, straight to play, pause or seek. Each access locks the
 * weak reference first, so the view also works after its player is gone.
 */
#include "interface/preview/native_clip_player.h"

#include "interface/preview/picture_box.h"
#include "widgets/drawing.h"
#include "widgets/kit.h"

#include <QMouseEvent>
#include <QSlider>

namespace velmora {
namespace {

constexpr int controlsHeight = 48;

/// A slider over a fraction that jumps to wherever it is pressed.
class Scrubber final : public Fluent<Scrubber, QSlider> {
public:
    // The slider counts in 10,000 steps, so a fraction of 0.25 sits at 2,500, an arrow key moves
    // 2% and a page key 10%.
    explicit Scrubber(const Binding<double>& fraction) {
        setOrientation(Qt::Horizontal);
        setRange(0, steps);
        setSingleStep(steps / 50);
        setPageStep(steps / 10);
        setFocusPolicy(Qt::TabFocus);
        expanding().fixedHeight(20).onRefresh([this, get = fraction.get] {
            // During a drag the handle belongs to the user; a refresh from the running player
            // would pull it back to the playing position.
            if (!isSliderDown())
                setValue(qRound(std::clamp(get(), 0.0, 1.0) * steps));
        });
        // This signal follows keys and drags but not setValue, so a refresh does not seek. Qt
        // emits it when sliderPosition has moved but value has not, hence the use of the former.
        connect(this, &QSlider::actionTriggered, this, [this, set = fraction.set] {
            perform(*this, [&] { set(static_cast<double>(sliderPosition()) / steps); });
        });
    }

protected:
    void paintEvent(QPaintEvent*) override {
        Canvas canvas(*this);
        // The track is inset by half a knob on both sides so that the handle stays inside at the
        // ends. In a width of 212 it runs from 6 to 206; at step 5,000 `played` is 100 and the
        // handle spans 100 to 112, centred on the middle at 106.
        const QRectF track(knob / 2, height() / 2.0 - 2, width() - knob, 4);
        const double played = track.width() * sliderPosition() / steps;
        const QRectF handle(played, (height() - knob) / 2, knob, knob);
        canvas.fill(track, 2, UIStyle::white.opacity(0.25F));
        canvas.fill(QRectF(track.topLeft(), QSizeF(played, track.height())), 2, UIStyle::white.opacity(0.85F));
        canvas.fill(handle, knob, UIStyle::white);
        canvas.focusRing(handle, knob);
    }

    void mousePressEvent(QMouseEvent* event) override {
        setSliderDown(event->button() == Qt::LeftButton);
        // Treating the press as a move puts the handle under the pointer at once. With another
        // button the slider is not down, and the move does nothing.
        mouseMoveEvent(event);
    }

    void mouseMoveEvent(QMouseEvent* event) override {
        if (isSliderDown())
            setSliderPosition(qRound((event->position().x() - knob / 2) / (width() - knob) * steps));
    }

    void mouseReleaseEvent(QMouseEvent*) override { setSliderDown(false); }
    // Left unhandled, the wheel goes on to the parent and does not seek.
    void wheelEvent(QWheelEvent* event) override { event->ignore(); }

private:
    static constexpr int steps = 10'000;
    static constexpr double knob = 12;
};

Text& timeText(const std::function<Seconds()>& time) {
    return text([time] { return playTimeLabel(time()); }, Style::caption)
        .monospacedDigits()
        .lines(1)
        .color(UIStyle::white.opacity(0.85F))
        .rigid();
}

} // namespace

NativeClipPlayer::NativeClipPlayer(Live<std::shared_ptr<MediaPlayer>> player) {
    follow(*this, std::move(player), [this](const auto& current) { attach(current); });
    setContent(overlay({screen(), column({spacer(), controls()})}));
}

bool NativeClipPlayer::event(QEvent* event) {
    // A spontaneous hide comes from the window system, as when the window is minimised, and leaves
    // the player running.
    if (event->type() == QEvent::Hide && !event->spontaneous())
        if (const auto player = player_.lock())
            player->pause();
    return View::event(event);
}

void NativeClipPlayer::attach(const std::shared_ptr<MediaPlayer>& player) {
    if (player == player_.lock())
        return;
    player_ = player;
    // Assigning here replaces the subscription to the previous player, so that only the current
    // one causes refreshes.
    changes_ = player ? player->onWillChange([this] { refreshSoon(); }) : Subscription();
}

void NativeClipPlayer::togglePlaying() {
    if (const auto player = player_.lock())
        player->playing() ? player->pause() : player->play();
}

Element NativeClipPlayer::screen() {
    auto* screen = new PictureBox(0);
    // PictureBox fits its picture inside the contents margins, so this keeps the frame clear of
    // the controls laid over the bottom.
    screen->setContentsMargins(0, 0, 0, controlsHeight);
    const auto showFrame = [this, screen] {
        const auto player = player_.lock();
        screen->setPicture(player ? player->picture(screen->room()) : QImage());
    };
    return screen->expanding(Qt::Vertical).id("player-screen").onRefresh(showFrame);
}

Element NativeClipPlayer::controls() {
    const auto playing = [this] { return ask(&MediaPlayer::playing); };
    const auto position = [this] { return ask(&MediaPlayer::position); };
    const auto duration = [this] { return ask(&MediaPlayer::duration); };
    // An unknown or zero duration gives 0 rather than a division by zero. At 30 of 120 seconds the
    // fraction is 0.25, and writing 0.5 seeks to 60 seconds.
    const Binding<double> progress{
        [=] { return duration() > Seconds::zero() ? position() / duration() : 0; },
        [this](double fraction) {
            if (const auto player = player_.lock())
                player->seek(player->duration() * fraction);
        },
    };
    Button& playButton = symbolButton([=] { return playing() ? Symbol("pause.fill") : Symbol("play.fill"); },
        [=] { return playing() ? "Pause" : "Play"; }, [this] { togglePlaying(); });
    playButton.title().fontSize(16);

    Stack& bar = row({.spacing = 7, .padding = {6, 0, 14, 0}},
        {
            playButton.color(UIStyle::white).id("play-pause"),
            timeText(position),
            (new Scrubber(progress))->id("scrubber").accessibleLabel("Position"),
            timeText(duration),
        });
    bar.setPalette(designedPalette(Appearance::dark));
    return bar.fixedHeight(controlsHeight);
}

// Rounds down, so 59.9 seconds still reads 0:59. Minutes are padded only when hours stand before
// them.
QString playTimeLabel(Seconds time) {
    const std::chrono::hh_mm_ss parts(std::chrono::floor<std::chrono::seconds>(time));
    const auto twoDigits = [](auto part) { return ":" + QString::number(part.count()).rightJustified(2, '0'); };
    if (parts.hours().count() == 0)
        return QString::number(parts.minutes().count()) + twoDigits(parts.seconds());
    return QString::number(parts.hours().count()) + twoDigits(parts.minutes()) + twoDigits(parts.seconds());
}

} // namespace velmora
