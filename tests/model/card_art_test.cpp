/*
 * Checks how a card is described to the user. A byte count becomes a marketed size, the medium's
 * text gives a kind, and kind, camera, capacity and brand select a style. The last test follows
 * the model as it fills in these fields, first for a plain folder and then for a mounted volume.
 */
#include "model_test.h"
#include "platform/labels.h"
#include "platform/volume.h"

namespace velmora::test {
namespace {

TEST(CardArt, CapacityIsTheSizeThatTheCardIsSoldAs) {
    // Cases sit on both sides of a limit. 3.2 GB is 80% of 4 GB and still counts as that size, one
    // byte less gets a plain label. 64.64 GB is 1% over 64 GB, and one byte more moves on to 80
    // GB.
    const std::pair<std::int64_t, QString> cases[] = {
        {127'865'454'592, "128 GB"}, {3'200'000'000, "4 GB"},        {3'199'999'999, byteLabel(3'199'999'999)},
        {64'640'000'000, "64 GB"},   {64'640'000'001, "80 GB"},      {100'000'000'000, byteLabel(100'000'000'000)},
        {1'000'204'886'016, "1 TB"}, {1'900'000'000'000, "1.92 TB"}, {5'000'000'000'000, byteLabel(5'000'000'000'000)},
    };
    for (const auto& [bytes, text] : cases)
        EXPECT_EQ(marketedCapacity(bytes), text) << bytes;
}

TEST(CardArt, TheFirstRuleThatAppliesPicksKindAndStyle) {
    EXPECT_EQ(mediumKind("prograde cfexpress sdxc"), "CFexpress");
    EXPECT_EQ(mediumKind("microsd card"), "SD");
    EXPECT_EQ(mediumKind("microsdhc"), "microSD");
    EXPECT_EQ(mediumKind("sandisk extreme pro usb"), "CAMERA CARD");

    using enum CardArt::Style;
    // Several cases fit more than one rule, so their order matters: a folder is generic despite
    // its Drone camera, and 256 GB gives lexarSilver despite the sandisk brand.
    const std::pair<CardArt, CardArt::Style> cases[] = {
        {{.kind = "FOLDER", .camera = "Drone"}, generic},
        {{.kind = "CFexpress", .camera = "Drone"}, drone},
        {{.capacity = "1 TB", .kind = "CFexpress"}, generic},
        {{.capacity = "128 GB", .brand = "a lexar"}, lexarSilver},
        {{.capacity = "256 GB", .brand = "sandisk"}, lexarSilver},
        {{.capacity = "1 TB"}, sandiskGold},
        {{.capacity = "128 GB", .brand = "sandisk"}, sandiskV90},
        {{.capacity = "64 GB", .brand = "sandisk"}, sandiskGold},
        {{.capacity = "64 GB"}, generic},
    };
    for (int number = 0; const auto& [art, style] : cases)
        EXPECT_EQ(art.style(), style) << "case " << number++;
}

using CardIdentity = ModelTest;

TEST_F(CardIdentity, IsAFoldersUntilTheSourceIsAVolume) {
    ShootGroup shoot = makeShoot("", {"A.MP4", "B.MP4", "C.MP4", "D.MP4"});
    shoot.clips[0].cameraHint = "A7RV";
    // Two of the four clips name Drone, which makes it the card's camera.
    shoot.clips[1].cameraHint = shoot.clips[2].cameraHint = "Drone";
    review({shoot});
    const auto art = [&] {
        return waitUntil([&] { return model->cardArt->has_value(); }) ? **model->cardArt : CardArt();
    };

    model->refreshCardCheck();
    EXPECT_EQ(art(), (CardArt{"Card", byteLabel(4 * shoot.clips[0].bytes), "FOLDER", "Drone", ""}));

    volumes.mount({.point = card, .removable = true, .medium = "Lexar SDXC"});
    EXPECT_EQ(art(), (CardArt{"Card", marketedCapacity(volumeSpace(card)->total), "SD", "Drone", "lexar sdxc"}));
}

} // namespace
} // namespace velmora::test
