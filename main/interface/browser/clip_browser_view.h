#pragma once

#include "interface/browser/clip_filter.h"
#include "interface/preview/clip_playback.h"
#include "widgets/view.h"

#include <QSet>

#include <optional>

namespace velmora {

class ImportModel;

/// The sheet for looking through one shoot's clips and choosing which of them to import. Of the model it changes only
/// their `included` flags, and those only while the shoot is not locked.
class ClipBrowserView : public View {
public:
    ClipBrowserView(ImportModel& model, const Uuid& groupID);

protected:
    bool event(QEvent* event) override;

private:
    /// What takes a pass over all clips, kept until they or the filter change.
    struct Listing {
        std::uint64_t revision = 0;
        ClipFilter filter;
        std::vector<size_t> visible;
    };

    Element header();
    Element searchBar();
    Element selectionBar();
    Element grid();
    Element tile(size_t position);
    Element footer();

    /// Empty if the shoot is gone.
    const std::vector<MediaClip>& clips() const;
    const std::vector<size_t>& visible();
    const MediaClip* focused();
    bool locked() const;

    void startAtFirstClip();
    void click(const MediaClip& clip);
    void selectShown();
    void setIncluded(const QSet<QString>& ids, bool value);
    void includeSelection(bool value) { setIncluded(selected_, value); }
    void close();

    ImportModel& model_;
    const Uuid groupID_;
    ClipFilter filter_;
    std::optional<Listing> listing_;
    QSet<QString> selected_;
    std::optional<Path> focusedURL_;
    /// Where the focused clip was last found.
    size_t focusedPosition_ = 0;
    ClipPlayback playback_;
};

} // namespace velmora
