/*
 * Saves and loads clips and shoots, and answers simple questions about them. Each type has one
 * list of fields that serves both directions, so writing and reading cannot drift apart.
 */
#include "ingest/shoot.h"

#include "platform/json.h"

#include <algorithm>

namespace velmora {
namespace {

// `field` is `put` or `take`, and `clip` is const only when writing. The quoted names are the
// saved format: renaming one breaks data already stored.
void clipFields(auto& json, auto& clip, auto field) {
    field(json, "url", clip.url);
    field(json, "relativePath", clip.relativePath);
    field(json, "recorded", clip.recorded);
    field(json, "dateSource", clip.dateSource);
    field(json, "duration", clip.duration);
    field(json, "bytes", clip.bytes);
    field(json, "cameraHint", clip.cameraHint);
    field(json, "included", clip.included);
}

void groupFields(auto& json, auto& group, auto field) {
    field(json, "id", group.id);
    field(json, "clips", group.clips);
    field(json, "name", group.name);
    field(json, "existing", group.existing);
    field(json, "camera", group.camera);
    field(json, "bookingID", group.bookingID);
    field(json, "imported", group.imported);
    field(json, "result", group.result);
    field(json, "queuedJobID", group.queuedJobID);
    field(json, "autoHDR", group.autoHDR);
    field(json, "sortMedia", group.sortMedia);
    field(json, "proxyPreset", group.proxyPreset);
}

} // namespace

MediaKind MediaClip::kind() const {
    // The added slash gives the card's top folder a separator on both sides, as folders further
    // down have.
    return mediaKind(toPath("/" + relativePath));
}

bool MediaClip::isVideo() const {
    const MediaKind own = kind();
    // A camera proxy is a kind of its own, yet still moving pictures.
    return own == MediaKind::video || own == MediaKind::cameraProxy;
}

std::vector<MediaClip> ShootGroup::included() const {
    std::vector<MediaClip> kept;
    std::ranges::copy_if(clips, std::back_inserter(kept), &MediaClip::included);
    return kept;
}

Time ShootGroup::first() const {
    // Searches for the earliest clip and does not rely on the list's order.
    return clips.empty() ? currentTime() : std::ranges::min_element(clips, {}, &MediaClip::recorded)->recorded;
}

Time ShootGroup::last() const {
    // The latest end need not belong to the last clip: one that starts at 10:00 and runs 30
    // minutes ends after one that starts at 10:10 and runs a minute.
    return clips.empty() ? currentTime() : std::ranges::max_element(clips, {}, &MediaClip::end)->end();
}

void to_json(Json& json, const MediaClip& clip) {
    clipFields(json, clip, put);
}

void from_json(const Json& json, MediaClip& clip) {
    clipFields(json, clip, take);
}

void to_json(Json& json, const ShootGroup& group) {
    groupFields(json, group, put);
}

void from_json(const Json& json, ShootGroup& group) {
    groupFields(json, group, take);
}

} // namespace velmora
