/*
 * Lays out the pane beside the clip grid: a stage that shows the state of a `ClipPlayback`, and
 * under it the facts of the focused clip. Nothing is stored here. The texts and conditions are
 * functions that read the playback and the focused clip when they are evaluated, so the pane
 * follows both without being rebuilt.
 */
#include "interface/browser/clip_detail.h"

#include "interface/preview/clip_playback.h"
#include "interface/preview/native_clip_player.h"
#include "interface/preview/picture_box.h"
#include "platform/desktop.h"
#include "platform/labels.h"
#include "widgets/kit.h"

namespace velmora {
namespace {

// Stacks player, waveform, spinner and message over the still picture, each with its own
// condition. The message waits until loading is over, so the spinner stands in for the text that
// `ClipPlayback` sets meanwhile.
Element mediaBox(const ClipPlayback& playback) {
    const auto hasPlayer = [&playback] { return *playback.player != nullptr; };
    const auto hasMessage = [&playback] { return !*playback.loading && !playback.message->isEmpty(); };

    SymbolView& waveform = symbolView(Symbol("waveform"), 36).color(UIStyle::white.opacity(0.7F));
    // The waveform lies over the player, and without this it would catch the clicks meant for the
    // playback controls.
    waveform.setAttribute(Qt::WA_TransparentForMouseEvents);
    Text& message = text(playback.message, Style::callout).aligned(Qt::AlignHCenter);

    auto* stage = new PictureBox(0.75F,
        {
            (new NativeClipPlayer(playback.player))->shownIf(hasPlayer),
            waveform.shownIf([&playback, hasPlayer] { return hasPlayer() && *playback.audioOnly; }),
            spinner(UIStyle::white).shownIf([&playback] { return *playback.loading; }),
            box(message.color(UIStyle::white.opacity(0.85F)), 20).shownIf(hasMessage),
        });
    return stage->fixedHeight(205).id("media-box").onRefresh([&playback, stage] {
        stage->setPicture(*playback.image);
    });
}

// A duration of zero or less gives an empty line, which its caption hides. 12.34 gives "Duration:
// 12.3 seconds".
QString durationLine(const MediaClip& clip) {
    return clip.duration > 0 ? QString::asprintf("Duration: %.1f seconds", clip.duration) : QString();
}

QString inclusionLine(const MediaClip& clip) {
    return clip.included ? "Included in this shoot" : "Excluded from this shoot";
}

// The texts dereference `focused()` unchecked and rely on `clipDetail` to show this column only
// while there is a clip. Opening the file checks for itself, since a click may come after the clip
// has gone. The lambdas hold copies of `focused` but refer to `playback`.
Stack& facts(const ClipPlayback& playback, const std::function<const MediaClip*()>& focused) {
    const auto open = [focused] {
        if (const MediaClip* clip = focused())
            openInDefaultApplication(clip->url);
    };
    const auto hasPlayer = [&playback] { return *playback.player != nullptr; };
    return column({.spacing = 12},
        {
            text([=] { return fileName(focused()->url); }, Style::headline).lines(3, Qt::ElideMiddle).selectable(),
            caption([=] { return focused()->relativePath; }).lines(3, Qt::ElideMiddle).selectable(),
            divider(),
            text([=] { return kindAndSize(*focused()); }, Style::callout),
            text([=] { return dateLabel(focused()->recorded); }, Style::callout).monospacedDigits(),
            caption([=] { return focused()->dateSource; }),
            caption([=] { return durationLine(*focused()); }).hiddenIfEmpty(),
            text([=] { return inclusionLine(*focused()); }, Style::callout),
            button("Open in default app", open),
            caption("Use the playback controls to play, pause and scrub.").shownIf(hasPlayer),
        });
}

} // namespace

Element clipDetail(const ClipPlayback& playback, const std::function<const MediaClip*()>& focused) {
    // `focused` serves as the condition too: a null clip hides the facts, while the stage stays
    // and shows its message.
    return column({.spacing = 12}, {mediaBox(playback), facts(playback, focused).shownIf(focused)});
}

QString kindAndSize(const MediaClip& clip) {
    return label(clip.kind()) + " · " + byteLabel(clip.bytes);
}

} // namespace velmora
