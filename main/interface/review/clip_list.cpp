/*
 * Builds the list of a shoot's clips, headed by two buttons that include or exclude the whole
 * shoot. The list makes a row for a position, and the row looks up its clip by that position on
 * refresh and keeps a copy. The preview, the labels, the tick box and the menu then work from the
 * copy. Changes go to the model by the clip's URL or id, not by position, so a split or a move
 * elsewhere cannot redirect them to a neighbour.
 */
#include "interface/preview/clip_preview.h"
#include "interface/review/sections.h"
#include "platform/desktop.h"
#include "platform/labels.h"
#include "widgets/kit.h"

namespace velmora {
namespace {

/// Its controls act on the clip that it last showed, whatever has come to stand at its position since.
class ClipRow final : public Stack {
public:
    ClipRow(const ShownShoot& shoot, size_t position)
        : Stack(Axis::horizontal, {.spacing = UIStyle::gap, .padding = 10}), shoot_(shoot) {
        // The one place where the position is used. The clip is copied because a reference into
        // the model's list would not survive a change of that list.
        tile().onRefresh([this, position] { clip_ = shoot_->clips.at(position); });

        const auto name = [this] { return fileName(clip_.url); };
        const Binding<bool> included{[this] { return clip_.included; }, [this](bool on) { include(on); }};
        add(checkbox(QString(), included).accessibleLabel([name] { return "Include " + name(); }));
        add(clipPreview([this] { return clip_; }, false, true, "Clip").fixedWidth(96));
        add(column({.spacing = 4},
            {
                text(name, Style::callout).medium().lines(1, Qt::ElideMiddle),
                caption([this] { return timeLabel(clip_.recorded) + " · " + byteLabel(clip_.bytes); }),
                text([this] { return clip_.dateSource; }, Style::caption2).secondary(),
            })
                .expanding());
        add(menuButton(QString(), [this] { return options(); })
                .borderless()
                .symbol(Symbol("ellipsis"))
                .fixedWidth(24)
                .accessibleLabel([name] { return "Options for " + name(); }));
    }

private:
    void include(bool on) const {
        // The filter narrows the change to this clip; the two buttons in clipList pass none.
        shoot_.model.setIncluded(shoot_.id, on, [this](const MediaClip& clip) { return clip.url == clip_.url; });
    }

    std::vector<MenuEntry> options() const {
        ImportModel& model = shoot_.model;
        // Splitting before the first clip would leave nothing in the front part, so that entry is
        // switched off for it.
        const bool isFirst = !shoot_->clips.empty() && shoot_->clips.front().url == clip_.url;
        // The entries hold the URL and the ids by value, so a refresh that gives the row another
        // clip does not alter a menu already built.
        std::vector<MenuEntry> entries{
            {"Open clip", [url = clip_.url] { openInDefaultApplication(url); }},
            {"Split shoot before this clip", [&model, clip = clip_.id()] { model.split(clip); }, !isFirst},
        };
        // Locked shoots are left out as targets, and so is the shoot the clip is in. A target
        // without a name is listed by its date.
        for (const ShootGroup& target : *model.groups)
            if (target.id != shoot_.id && !isLocked(target))
                entries.push_back({"Move to " + (target.name.isEmpty() ? dateLabel(target.first()) : target.name),
                    [&model, clip = clip_.id(), id = target.id] { model.moveClip(clip, id); }});
        return entries;
    }

    const ShownShoot& shoot_;
    MediaClip clip_;
};

} // namespace

Stack& clipList(const ShownShoot& shoot) {
    return column({
        row({.padding = {0, 8}},
            {
                button("Include all", [&shoot] { shoot.model.setIncluded(shoot.id, true); }),
                button("Exclude all", [&shoot] { shoot.model.setIncluded(shoot.id, false); }),
            }),
        lazyList([&shoot] { return shoot->clips.size(); },
            [&shoot](size_t position) { return new ClipRow(shoot, position); })
            .id("clip-list"),
    });
}

} // namespace velmora
