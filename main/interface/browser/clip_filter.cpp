/*
 * Turns a search text and a named choice into the positions of the clips that satisfy both. The
 * names offered and the names recognised come from the same constants and labels, so a new media
 * kind in `allMediaKinds` appears in both.
 */
#include "interface/browser/clip_filter.h"

#include "platform/text_search.h"

#include <functional>

namespace velmora {
namespace {

constexpr auto included = "Included";
constexpr auto excluded = "Excluded";

// "All media" has no case of its own: any name not recognised here, including that one, keeps
// every clip.
std::function<bool(const MediaClip&)> ruleNamed(const QString& name) {
    if (name == included || name == excluded)
        return [wanted = name == included](const MediaClip& clip) { return clip.included == wanted; };
    for (const MediaKind kind : allMediaKinds)
        if (name == label(kind))
            return [kind](const MediaClip& clip) { return clip.kind() == kind; };
    return [](const MediaClip&) { return true; };
}

} // namespace

const QStringList& ClipFilter::names() {
    static const QStringList all = [] {
        QStringList list{"All media", included, excluded};
        for (const MediaKind kind : allMediaKinds)
            list.append(label(kind));
        return list;
    }();
    return all;
}

std::vector<size_t> ClipFilter::apply(const std::vector<MediaClip>& clips) const {
    const TextSearch query(search);
    // The name is resolved once, before the loop, so that the labels aren't compared again for
    // each clip.
    const auto keeps = ruleNamed(name);
    std::vector<size_t> positions;
    for (size_t position = 0; position < clips.size(); ++position)
        if (query.foundIn(clips[position].relativePath) && keeps(clips[position]))
            positions.push_back(position);
    return positions;
}

} // namespace velmora
