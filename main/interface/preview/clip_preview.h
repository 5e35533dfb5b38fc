#pragma once

#include "ingest/shoot.h"
#include "interface/preview/picture_box.h"
#include "interface/preview/preview_task.h"

#include <optional>

namespace velmora {

/// A clip's still in a 16:9 tile, as wide as it is allowed to be. It asks for the still only while it is shown, and
/// has a spinner until the answer comes and the symbol of the clip's kind if there is no still.
class ClipPreview : public PictureBox {
public:
    /// `last` takes the still near the end of a video, and `compact` leaves the caption off the symbol. `previewLabel`
    /// stands for "First clip" or "Last clip" in the accessibility label.
    explicit ClipPreview(
        Live<MediaClip> clip, bool last = false, bool compact = false, const std::optional<QString>& previewLabel = {});

    /// Whether the request for the current clip has been answered, with a still or without.
    bool loaded() const { return loaded_; }

    int heightForWidth(int width) const override { return qRound(width * 9 / 16.0); }

protected:
    bool event(QEvent* event) override;

private:
    Stack& fallback(bool compact);
    void setClip(const MediaClip& clip);
    void load();
    void present(const QImage& still, bool loaded);

    const bool last_;
    const QString label_;
    std::optional<MediaClip> clip_;
    bool loaded_ = false;
    Stack& placeholder_;
    PreviewTask task_{PreviewTask::Lane::tiles};
};

ClipPreview& clipPreview(
    Live<MediaClip> clip, bool last = false, bool compact = false, const std::optional<QString>& previewLabel = {});

} // namespace velmora
