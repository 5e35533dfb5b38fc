#pragma once

#include "platform/media_player.h"
#include "widgets/view.h"

#include <memory>

namespace velmora {

/// A player's picture above its controls: play or pause, the time, and a bar to scrub with. Made to lie on a dark
/// ground. It does not keep its player alive, and pauses it when it is taken off the screen.
class NativeClipPlayer : public View {
public:
    explicit NativeClipPlayer(Live<std::shared_ptr<MediaPlayer>> player);

protected:
    bool event(QEvent* event) override;

private:
    void attach(const std::shared_ptr<MediaPlayer>& player);
    void togglePlaying();
    Element screen();
    Element controls();

    /// The answer of `question`, or its zero while there is no player.
    template <class Answer>
    Answer ask(Answer (MediaPlayer::*question)() const) const {
        const auto player = player_.lock();
        return player ? (*player.*question)() : Answer{};
    }

    std::weak_ptr<MediaPlayer> player_;
    Subscription changes_;
};

/// "0:07", "12:30" or "1:02:03".
QString playTimeLabel(Seconds time);

} // namespace velmora
