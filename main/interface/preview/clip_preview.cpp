/*
 * Fills a tile with one clip's still, at once if the cache holds it and otherwise through a
 * background request. A followed clip enters at setClip, which calls load; load passes the cached
 * picture or the later answer to present, which updates flag, picture and placeholder together.
 * Show and Hide events restart and cancel the request.
 */
#include "interface/preview/clip_preview.h"

#include "interface/preview/thumbnail_cache.h"
#include "widgets/kit.h"

namespace velmora {
namespace {

constexpr Color ink = UIStyle::white.opacity(0.8F);

Symbol symbolFor(const MediaClip& clip) {
    if (clip.kind() == MediaKind::photo)
        return "photo";
    return clip.isVideo() ? Symbol("video.slash") : Symbol("waveform");
}

} // namespace

ClipPreview::ClipPreview(Live<MediaClip> clip, bool last, bool compact, const std::optional<QString>& previewLabel)
    : PictureBox(0.7F),
      last_(last),
      label_(previewLabel.value_or(last ? "Last clip" : "First clip")),
      placeholder_(overlay({
          spinner(ink).shownIf([this] { return !loaded_; }),
          fallback(compact).shownIf([this] { return loaded_ && picture().isNull(); }),
      })) {
    add(placeholder_);
    follow(*this, std::move(clip), [this](const MediaClip& current) { setClip(current); });
}

Stack& ClipPreview::fallback(bool compact) {
    Stack& stack = column({.spacing = 6, .align = Align::center},
        {symbolView([this] { return symbolFor(clip_.value()); }, 18).color(ink)});
    if (!compact)
        stack.add(text("Preview unavailable", Style::caption).color(ink));
    return stack;
}

bool ClipPreview::event(QEvent* event) {
    // Hiding cancels a pending request, so a tile shown again without a picture has to ask anew.
    // This also gives a clip whose still could not be made another try.
    if (event->type() == QEvent::Show && clip_ && picture().isNull())
        load();
    else if (event->type() == QEvent::Hide)
        task_.cancel();
    return PictureBox::event(event);
}

void ClipPreview::setClip(const MediaClip& clip) {
    // The key covers path, size and recording time, so a change to other fields neither restarts
    // the request nor makes the picture flicker.
    if (clip_ && stillKey(*clip_, last_) == stillKey(clip, last_))
        return;
    clip_ = clip;
    setAccessibleName(label_ + " preview: " + fileName(clip.url));
    load();
}

void ClipPreview::load() {
    task_.cancel();
    const QImage known = ThumbnailCache::shared().cached(*clip_, last_);
    present(known, !known.isNull());
    // A hidden tile stops here with loaded_ false, and its next Show event calls load again. The
    // work copies the clip because it runs on another thread; only the delivery touches the view.
    if (!loaded_ && isVisible())
        task_.start([clip = *clip_, last = last_] { return ThumbnailCache::shared().image(clip, last); },
            [this](const QImage& still) { present(still, true); });
}

void ClipPreview::present(const QImage& still, bool loaded) {
    // Both values must be in place before the refresh, since the placeholder's conditions read
    // them to choose between spinner, symbol and nothing.
    loaded_ = loaded;
    setPicture(still);
    refreshTree(placeholder_);
}

ClipPreview& clipPreview(Live<MediaClip> clip, bool last, bool compact, const std::optional<QString>& previewLabel) {
    return *new ClipPreview(std::move(clip), last, compact, previewLabel);
}

} // namespace velmora
