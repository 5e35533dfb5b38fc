/*
 * Holds what the preview stage shows for one clip: a still picture, a player or a message. Each
 * load first stops the previous one, then sets the loading state and starts a task whose result
 * ends in `finish`. The observable members are the only output, and views read them.
 */
#include "interface/preview/clip_playback.h"

#include "interface/preview/thumbnail_cache.h"

namespace velmora {
namespace {

constexpr auto nothingSelected = "Select a clip to preview it.";

} // namespace

ClipPlayback::ClipPlayback() : message(this, nothingSelected) {}

void ClipPlayback::load(const std::optional<MediaClip>& clip) {
    stop();
    if (!clip) {
        message = nothingSelected;
        return;
    }
    loading = true;
    message = "Loading preview…";
    audioOnly = clip->kind() == MediaKind::audio;
    if (clip->kind() == MediaKind::photo)
        loadPhoto(*clip);
    else
        loadRecording(clip->url);
}

void ClipPlayback::stop() {
    // Cancelled first, so that the outcome of an earlier load doesn't fill the members cleared
    // below.
    loadTask_.cancel();
    dropPlayer();
    image = QImage();
    loading = false;
    audioOnly = false;
}

void ClipPlayback::loadPhoto(const MediaClip& clip) {
    loadTask_.start([clip] { return ThumbnailCache::shared().image(clip, false); },
        [this](const QImage& still) {
            image = still;
            finish(still.isNull() ? "This photo cannot be previewed here. Open it in its default app." : "");
        });
}

void ClipPlayback::loadRecording(const Path& file) {
    loadTask_.start([file] { return isPlayable(file); },
        [this, file](bool playable) {
            if (playable)
                preparePlayer(file);
            // Runs after `preparePlayer`, so the player is in place by the time `loading` ends.
            finish(playable ? "" : "This clip cannot be played here. Open it in its default app.");
        });
}

void ClipPlayback::preparePlayer(const Path& file) {
    player = std::make_shared<MediaPlayer>(file);
    // The weak pointer identifies the reporting player without keeping it alive.
    observation_ = (*player)->failed.subscribe([this, reporter = std::weak_ptr(*player)](bool failed) {
        if (!failed)
            return;
        // A player cannot be destroyed from within its own report.
        main_.post([this, reporter] {
            // By the time this runs, another clip may have been loaded. A report from a player
            // that is gone or replaced must not drop the present one.
            if (reporter.expired() || reporter.lock() != *player)
                return;
            dropPlayer();
            finish("Playback is unavailable. Open this clip in its default app.");
        });
    });
}

void ClipPlayback::dropPlayer() {
    // The subscription goes first, so that pausing and releasing the player can't report a failure
    // any more.
    observation_ = {};
    if (*player)
        (*player)->pause();
    player = nullptr;
}

void ClipPlayback::finish(const QString& outcome) {
    loading = false;
    message = outcome;
}

} // namespace velmora
