#pragma once

#include "platform/dates.h"
#include "platform/observable.h"
#include "platform/path.h"

#include <QImage>

#include <memory>

namespace velmora {

/// Whether the file is a recording with a picture or a sound that can be decoded here. Blocks: not for the main thread.
bool isPlayable(const Path& file);

/// Plays one video or audio file, starting paused at its first frame. It announces each new frame and every other
/// change. Main thread only; the file stays open until the player is destroyed.
class MediaPlayer : public Observable {
public:
    explicit MediaPlayer(const Path& file);
    ~MediaPlayer();

    /// From the start again, if the end has been reached.
    void play();
    void pause();
    void seek(Seconds position);

    bool playing() const;
    Seconds position() const;
    /// Zero until it is known.
    Seconds duration() const;

    /// The current frame, upright and shrunk to fit into `bounds`. Null while there is none.
    QImage picture(QSize bounds) const;

    /// Once true, it stays so and nothing plays.
    Published<bool> failed{this};

private:
    struct Engine;

    std::unique_ptr<Engine> engine_;
};

} // namespace velmora
