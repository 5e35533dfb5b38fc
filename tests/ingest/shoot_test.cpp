/*
 * Checks how a clip's kind follows from its path, how a group derives its time span, and how both
 * records are read from and written to JSON. One stored clip serves several tests: decoded as it
 * stands, nested in a group, and copied with one member damaged at a time.
 */
#include "ingest/shoot.h"
#include "platform/json.h"
#include "support/testing.h"

namespace velmora::test {
namespace {

const Json storedClip = parseJson(R"({"url": "file:///Proxies/My%20Card/DCIM/A.MP4", "relativePath": "DCIM/A.MP4",
    "recorded": 736251630.123456, "dateSource": "Recorded metadata", "duration": 12.5, "bytes": 5000000000,
    "included": false})");

TEST(MediaKind, FollowsTheExtensionAndThenTheFoldersOnTheCard) {
    // The folder matters only for videos, so a JPG under PROXY stays a photo. It must match as a
    // whole name: SUBWAY is not SUB, and a file called SUB.MP4 does not count.
    const std::pair<const char*, MediaKind> cases[] = {
        {"/CLIP/C1.MP4", MediaKind::video},
        {"/M4ROOT/SUB/C1S03.MP4", MediaKind::cameraProxy},
        {"/Proxy/deep/a.mov", MediaKind::cameraProxy},
        {"/SUBWAY/SUB.MP4", MediaKind::video},
        {"/DJI_1.LRV", MediaKind::cameraProxy},
        {"/PROXY/IMG.JPG", MediaKind::photo},
        {"/take.Wav", MediaKind::audio},
        {"/SUB/C1.XML", MediaKind::video},
    };
    for (const auto& [path, kind] : cases)
        EXPECT_EQ(mediaKind(path), kind) << path;
    // Proxies stands only in the URL, above the relative path DCIM/A.MP4, and must not make the
    // clip a proxy.
    EXPECT_EQ(decode<MediaClip>(storedClip).kind(), MediaKind::video);
}

TEST(ShootGroup, SpansExcludedClipsAndEndsWithTheLatestEnd) {
    const Time start = fromReferenceSeconds(1000);
    const ShootGroup group{.clips = {{.recorded = start, .duration = 600, .included = false},
                                     {.recorded = addSeconds(start, 60), .duration = 10}}};
    EXPECT_EQ(group.first(), start);
    // The excluded clip ends at 600 s, the later one at 60 + 10 = 70 s, so the last clip's end
    // would be wrong.
    EXPECT_EQ(group.last(), addSeconds(start, 600));
    EXPECT_EQ(group.included().size(), 1u);
}

TEST(ShootRecords, KeepTheirStoredForm) {
    const auto clip = decode<MediaClip>(storedClip);
    EXPECT_EQ(clip.url, "/Proxies/My Card/DCIM/A.MP4");
    // Stored dates count from 2001: 736251630.123456 + 978307200 seconds gives these microseconds
    // since 1970.
    EXPECT_EQ(clip.recorded.time_since_epoch().count(), 1'714'558'830'123'456);
    EXPECT_EQ(encode(clip), storedClip);

    Json stored = parseJson(R"({"id": "0A1B2C3D-0000-4000-8000-00000000000F", "name": "A", "existing": true,
        "camera": "Drone", "imported": false, "result": "", "autoHDR": false, "sortMedia": true,
        "proxyPreset": "proResProxy720"})");
    stored["clips"] = Json::array({storedClip});
    Json lenient = stored;
    // Null and unknown members are accepted on reading and are gone when the group is written
    // again.
    lenient["bookingID"] = nullptr;
    lenient["unknown"] = 1;
    EXPECT_EQ(encode(decode<ShootGroup>(lenient)), stored);
}

TEST(ShootRecords, AreReadStrictlyByType) {
    // A null in a merge patch deletes the key, so the first case is a clip without "included".
    // 9223372036854775808 is 2^63, one more than a signed 64-bit integer holds.
    for (const char* change : {R"({"included": null})", R"({"included": 1})", R"({"bytes": "5"})", R"({"bytes": 1.5})",
                               R"({"bytes": 1e30})", R"({"bytes": 9223372036854775808})", R"({"duration": true})",
                               R"({"url": "/plain/path"})", R"({"cameraHint": 3})"}) {
        Json damaged = storedClip;
        damaged.merge_patch(parseJson(change));
        EXPECT_THROW(decode<MediaClip>(damaged), JsonError) << change;
    }
    EXPECT_THROW(decode<ProxyPreset>(Json("Off")), JsonError);
    EXPECT_THROW(decode<Uuid>(Json("not a UUID")), JsonError);
    EXPECT_THROW(parseJson(std::string("[]\0\0", 4)), JsonError);
}

} // namespace
} // namespace velmora::test
