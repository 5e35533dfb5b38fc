/*
 * Shows one shoot's clips as a filtered grid beside a preview of the focused clip, and passes the
 * choices of what to import to the model. A click on a tile updates the selection and the focus; a
 * new focus loads `playback_`, which the detail pane reads together with `focused()`. The
 * selection is kept as clip IDs and the focus as a path, and the shoot is looked up by its ID at
 * each use, so these outlast changes to the model's clips. Checkboxes and footer buttons both end
 * in `setIncluded`, which checks the lock.
 */
#include "interface/browser/clip_browser_view.h"

#include "interface/browser/clip_detail.h"
#include "interface/preview/clip_preview.h"
#include "model/import_model.h"
#include "widgets/drawing.h"
#include "widgets/kit.h"

#include <QGuiApplication>

namespace velmora {

ClipBrowserView::ClipBrowserView(ImportModel& model, const Uuid& groupID) : model_(model), groupID_(groupID) {
    watch(model);
    watch(playback_);
    setFixedSize(920, 620);

    Stack& browsing = column({
        selectionBar(),
        scrollView(grid()),
        box(caption("Click a clip to preview. Command-click to select several."), {20, 0, 20, 8}),
    });
    // The pane gets a function and not a clip, because the focused clip's address can change
    // whenever the model's clips do.
    ScrollView& detail = scrollView(box(clipDetail(playback_, [this] { return focused(); }), {18, 4, 18, 12}));
    setContent(column({.spacing = 0},
        {
            header(),
            divider(),
            searchBar(),
            row({.spacing = 0, .align = Align::start}, {browsing, divider(), detail.fixedWidth(315)}),
            divider(),
            footer(),
        }));
}

// Starting on show and not in the constructor gives a view that is hidden and shown again a fresh
// start, and stopping on hide ends playback however the sheet was dismissed.
bool ClipBrowserView::event(QEvent* event) {
    // The spontaneous ones only minimise and restore the window.
    if (event->type() == QEvent::Show && !event->spontaneous())
        startAtFirstClip();
    else if (event->type() == QEvent::Hide && !event->spontaneous())
        playback_.stop();
    return View::event(event);
}

Element ClipBrowserView::header() {
    const auto name = [this] {
        const ShootGroup* shoot = model_.shoot(groupID_);
        return shoot && !shoot->name.isEmpty() ? shoot->name : "Review this shoot";
    };
    // Counts over the whole shoot, whatever the filter shows. A shoot that is gone reads "0 of 0
    // included".
    const auto tally = [this] {
        const ShootGroup* shoot = model_.shoot(groupID_);
        return QString("%1 of %2 included").arg(shoot ? model_.summary(*shoot).included : 0).arg(clips().size());
    };
    Text& title = text("Browse clips", Style::title2).semibold();
    return row({.spacing = 14, .padding = 20},
        {
            column({.spacing = 3}, {title, caption(name).lines(1, Qt::ElideMiddle)}),
            spacer(),
            text(tally, Style::callout).secondary().rigid(),
            button("Done", [this] { close(); }).shortcut(Qt::Key_Escape).id("close-browser"),
        });
}

Element ClipBrowserView::searchBar() {
    TextField& search = textField("Search filenames or folders", bindingTo(filter_.search));
    return row({.spacing = 16, .padding = {20, 12}},
        {
            search.symbol("magnifyingglass").id("clip-search"),
            labeled("Show", picker(ClipFilter::names(), bindingTo(filter_.name)).expanding()).fixedWidth(205),
        });
}

// Changing the filter doesn't trim the selection. With three clips selected and a search that
// shows one of them, the count still says 3, and the footer's buttons act on all three.
Element ClipBrowserView::selectionBar() {
    return row({.padding = {20, 0}},
        {
            button("Select shown", [this] { selectShown(); }).enabledIf([this] { return !visible().empty(); }),
            button("Clear selection", [this] { selected_.clear(); }).enabledIf([this] { return !selected_.isEmpty(); }),
            spacer(),
            caption([this] { return QString::number(selected_.size()) + " selected"; }),
        });
}

// The list's positions count within `visible()`, not within the shoot's clips; `tile` translates
// them.
Element ClipBrowserView::grid() {
    LazyList& tiles = lazyList([this] { return visible().size(); }, [this](size_t position) { return tile(position); });
    Text& nothing = text("No clips match this filter. Try another media type or filename.").secondary();
    return column({.spacing = 0, .align = Align::center},
        {
            box(tiles.grid(155, 10).spacing(12).id("clip-grid"), {20, 6}),
            box(nothing, 28).shownIf([this] { return visible().empty(); }),
        });
}

Element ClipBrowserView::tile(size_t position) {
    // A copy, so that a click acts on the clip that is shown, even if the model has changed since.
    const auto clip = std::make_shared<MediaClip>();
    const auto name = [clip] { return fileName(clip->url); };
    const auto selected = [this, clip] { return selected_.contains(clip->id()); };
    // The write goes to the model and not into the copy, so the checkbox shows the new value only
    // once a refresh has fetched the clip again. If the shoot is locked, the write is dropped and
    // the old value stays.
    const Binding<bool> included{
        [clip] { return clip->included; }, [this, clip](bool value) { setIncluded({clip->id()}, value); }};

    Stack& face = column({.spacing = 6},
        {
            clipPreview([clip] { return *clip; }, false, true, "Clip"),
            text(name, Style::callout).medium().lines(2, Qt::ElideMiddle),
            text([clip] { return kindAndSize(*clip); }, Style::caption2).secondary(),
        });
    Toggle& include = checkbox("Include", included).enabledIf([this] { return !locked(); });
    Stack& tile = column({.spacing = 0, .padding = 8},
        {
            tileButton(face, [this, clip] { click(*clip); }).accessibleLabel([name] { return "Preview " + name(); }),
            spacer(6),
            include.accessibleLabel([name] { return "Include " + name(); }),
        });
    // Fills the shared copy that the lambdas above read, going from the tile's position to the
    // clip's. If `visible()` is {2, 5, 9}, tile 1 shows clip 5. Both lookups throw when out of
    // range.
    return tile.onRefresh([this, clip, position] { *clip = clips().at(visible().at(position)); })
        .background([selected] { return selected() ? UIStyle::accent.opacity(0.13F) : UIStyle::secondarySurface; }, 8)
        .border([selected] { return selected() ? UIStyle::accent : UIStyle::clear; });
}

Element ClipBrowserView::footer() {
    Stack& actions = row({.spacing = 12},
        {
            button("Include selected", [this] { includeSelection(true); }).id("include-selected"),
            button("Exclude selected", [this] { includeSelection(false); }).id("exclude-selected"),
        });
    Text& lockLine = caption("Import choices are locked for this shoot.").symbol(Symbol("lock"));
    return row({.spacing = 12, .padding = 16},
        {
            // As high as the buttons it stands in for, so that the sheet does not jump when a batch starts.
            lockLine.fixedHeight(controlHeight).shownIf([this] { return locked(); }),
            actions.shownIf([this] { return !locked(); }).enabledIf([this] { return !selected_.isEmpty(); }),
            spacer(),
            caption("Previews read the originals. No source files are changed."),
        });
}

const std::vector<MediaClip>& ClipBrowserView::clips() const {
    static const std::vector<MediaClip> none;
    const ShootGroup* shoot = model_.shoot(groupID_);
    return shoot ? shoot->clips : none;
}

// Filters anew only if the model's clip revision or the filter differs from what the kept listing
// was made with. The grid asks for this for its count and for each tile, so a pass over all clips
// every time would add up. The reference holds until the next rebuild. The result also depends on
// `included` flags, so the revision has to move when those change.
const std::vector<size_t>& ClipBrowserView::visible() {
    if (!listing_ || listing_->revision != model_.clipsRevision() || listing_->filter != filter_)
        listing_ = Listing{model_.clipsRevision(), filter_, filter_.apply(clips())};
    return listing_->visible;
}

// Tries the last known position first and searches only if another clip stands there. If the
// focused clip was at 7 and one before it is removed, the path at 7 no longer matches and the
// search finds 6. A failed search gives the vector's size, which becomes null. The pointer leads
// into the model's vector, so use it at once and don't keep it.
const MediaClip* ClipBrowserView::focused() {
    const auto isFocused = [this](const MediaClip& clip) { return clip.url == focusedURL_; };
    const std::vector<MediaClip>& all = clips();
    if (focusedPosition_ >= all.size() || !isFocused(all[focusedPosition_]))
        focusedPosition_ = std::ranges::find_if(all, isFocused) - all.begin();
    return focusedPosition_ < all.size() ? &all[focusedPosition_] : nullptr;
}

// A busy model locks every shoot; otherwise the shoot's own state decides. One that is gone counts
// as unlocked, which does no harm as it has no clips to change.
bool ClipBrowserView::locked() const {
    const ShootGroup* shoot = model_.shoot(groupID_);
    return model_.busy() || (shoot && isLocked(*shoot));
}

void ClipBrowserView::startAtFirstClip() {
    if (clips().empty()) {
        focusedURL_.reset();
        // Loading nothing stops the player and brings back the prompt to select a clip.
        playback_.load(std::nullopt);
        return;
    }
    const MediaClip& first = clips().front();
    selected_ = {first.id()};
    focusedURL_ = first.url;
    playback_.load(first);
}

// A plain click selects this clip alone; with the modifier held it toggles the clip, as `remove`
// tells whether it was in the set. On macOS, Qt reports the Command key as `ControlModifier`. The
// focus moves in both cases, even to a clip that was just deselected.
void ClipBrowserView::click(const MediaClip& clip) {
    if (!QGuiApplication::keyboardModifiers().testFlag(Qt::ControlModifier))
        selected_ = {clip.id()};
    else if (!selected_.remove(clip.id()))
        selected_.insert(clip.id());
    // Loads only if the focus has moved, so clicking the focused clip again doesn't interrupt its
    // playback.
    if (std::exchange(focusedURL_, clip.url) != clip.url)
        playback_.load(clip);
}

void ClipBrowserView::selectShown() {
    selected_.clear();
    for (const size_t position : visible())
        selected_.insert(clips()[position].id());
}

// The controls are disabled only at a refresh, and a batch may start before that, so the lock is
// checked again here, where the checkbox and the buttons meet. IDs that no longer belong to a clip
// of the shoot match nothing.
void ClipBrowserView::setIncluded(const QSet<QString>& ids, bool value) {
    if (!locked())
        model_.setIncluded(groupID_, value, [&](const MediaClip& clip) { return ids.contains(clip.id()); });
}

// Stops the sound at once, without waiting for the sheet to be hidden. The stop that follows on
// hide then finds no player.
void ClipBrowserView::close() {
    playback_.stop();
    model_.showClipBrowser = false;
}

} // namespace velmora
