#pragma once

#include "ingest/shoot.h"
#include "interface/preview/preview_task.h"
#include "platform/media_player.h"
#include "platform/observable.h"

#include <QImage>

#include <memory>
#include <optional>

namespace velmora {

/// Prepares one clip at a time for a closer look: a player for video and audio, a still for a photo, or a message
/// saying why there is neither. It never starts playing. Main thread only.
class ClipPlayback : public Observable {
public:
    ClipPlayback();

    /// Returns at once. The outcome of an earlier load is dropped.
    void load(const std::optional<MediaClip>& clip);

    /// Lets go of the clip. `message` keeps its text.
    void stop();

    Published<std::shared_ptr<MediaPlayer>> player{this};
    /// Null unless a photo is ready.
    Published<QImage> image{this};
    /// Empty while a player or a still is ready.
    Published<QString> message;
    Published<bool> loading{this};
    Published<bool> audioOnly{this};

private:
    void loadPhoto(const MediaClip& clip);
    void loadRecording(const Path& file);
    void preparePlayer(const Path& file);
    void dropPlayer();
    void finish(const QString& outcome);

    PreviewTask loadTask_{PreviewTask::Lane::playback};
    Subscription observation_;
    MainQueue main_;
};

} // namespace velmora
