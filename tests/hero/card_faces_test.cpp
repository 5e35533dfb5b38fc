/*
 * Renders the face of a card for each design and compares regions of its pixels, then tests the
 * text fitting of `Line` by itself. The card art decides the design, `faceOf` renders it, and
 * `pixels` turns a layout in points into the region to cut out. Faces are compared as whole images
 * where nothing may differ, and by the bounds of a colour where a position matters.
 */
#include "hero/card_hero.h"
#include "hero/faces/lettering.h"
#include "pixels.h"
#include "support/testing.h"

namespace velmora::test {
namespace {

using faces::Line;
using testing::EndsWith;

const CardArt generic{.name = "Untitled", .capacity = "160 GB", .kind = "CFexpress", .camera = "FX3"};
// Silver, gold and V90 differ in their capacity alone, so changing one of these sizes may change
// the design that the tests get.
const CardArt silver{.capacity = "256 GB", .camera = "FX3"};
const CardArt gold{.capacity = "1 TB", .camera = "FX3"};
const CardArt v90{.capacity = "128 GB", .camera = "FX3"};
const CardArt drone{.capacity = "64 GB", .camera = "Drone"};

QImage faceOf(const CardArt& art, std::int64_t files = 294) {
    return CardHero{.art = art, .files = files}.faceImage();
}

/// From points to the pixels of a face.
QRect pixels(int x, int y, int width, int height) {
    // Five pixels to the point: a portrait face of 124 x 158 points has 620 x 790 pixels, and the
    // drone's 190 x 120 points give 950 x 600.
    return {x * 5, y * 5, width * 5, height * 5};
}

TEST(CardFaces, EachDesignHasItsBandInPlaceWithinTheSilhouette) {
    const struct {
        const char* design;
        CardArt art;
        QColor colour;
        QRect band;
    } cases[] = {
        {"generic: the strip", generic, QColor(242, 194, 0), pixels(93, 22, 24, 128)},
        {"gold: the inset handwriting band", gold, QColor(189, 189, 189), pixels(12, 94, 100, 20)},
        {"V90: the full-width handwriting band", v90, QColor(230, 230, 230), pixels(7, 99, 110, 20)},
        {"silver: the black below the stripe", silver, Qt::black, pixels(94, 111, 23, 25)},
    };
    for (const auto& [design, art, colour, band] : cases) {
        SCOPED_TRACE(design);
        const QImage face = faceOf(art);
        ASSERT_EQ(face.size(), QSize(620, 790));

        // The cut-out reaches three pixels beyond the band at the top and the right, so a band
        // that spills over there is noticed. The generic strip is 120 x 640 pixels, its cut-out
        // 123 x 643, and the colour must fill exactly 120 x 640 starting at (0, 3).
        const QImage surroundings = face.copy(band.adjusted(0, -3, 3, 0));
        EXPECT_EQ(boundsOf(surroundings, isColour(colour)), QRect({0, 3}, band.size()));
        EXPECT_EQ(face.pixelColor(580, 20).alpha(), 0) << "the cut corner";
        EXPECT_EQ(face.pixelColor(40, 20).alpha(), 255);
        EXPECT_EQ(face.pixelColor(2, 787).alpha(), 0) << "a round corner";
    }
}

TEST(CardFaces, TheDroneHoversAboveItsCaptionOnNoBackground) {
    const QImage face = faceOf(drone);

    ASSERT_EQ(face.size(), QSize(950, 600));
    EXPECT_EQ(face.pixelColor(0, 0).alpha(), 0);
    EXPECT_GT(boundsOf(face.copy(pixels(0, 0, 190, 103)), isVisible).width(), 800);
    // The caption has its own rows, from point 109 down, and 475 is the middle of the 950 pixels.
    EXPECT_NEAR(boundsOf(face.copy(pixels(0, 109, 190, 11)), isVisible).center().x(), 475, 5);
}

TEST(CardFaces, EveryDesignShowsTheCountAndNothingOfTheCopy) {
    for (const CardArt& art : {generic, silver, gold, v90, drone}) {
        SCOPED_TRACE(art.capacity.toStdString());
        const CardHero copying{.art = art, .files = 294, .progress = 0.5, .pill = "Copying", .tick = 3};
        // Progress, pill and tick must leave the face untouched, whereas one more file must change
        // it. The second check also shows that the comparison can fail at all.
        EXPECT_TRUE(copying.faceImage() == faceOf(art, 294));
        EXPECT_FALSE(faceOf(art, 295) == faceOf(art, 294));
    }
}

TEST(CardFaces, LongTextsStayOutOfTheStripeBesideThem) {
    // 260 characters, far more than fits on a line.
    const QString tooLong = QString("Harbour View ").repeated(20);
    const struct {
        CardArt plain;
        CardArt crowded;
        QRect stripe;
    } cases[] = {
        {generic, {.name = tooLong, .capacity = tooLong, .kind = tooLong, .camera = "FX3"}, pixels(94, 0, 30, 158)},
        {silver, {.capacity = tooLong, .camera = tooLong, .brand = "lexar"}, pixels(95, 0, 29, 158)},
        {gold, {.capacity = tooLong, .camera = tooLong, .brand = "sandisk"}, pixels(111, 0, 13, 158)},
    };
    for (const auto& [plain, crowded, stripe] : cases)
        EXPECT_TRUE(faceOf(crowded, 123'456'789'012).copy(stripe) == faceOf(plain).copy(stripe))
            << plain.capacity.toStdString();
}

TEST(CardFaces, TheHandwritingNamesTheCameraOnlyIfThereIsOne) {
    EXPECT_EQ((CardHero{.art = gold, .files = 294}.whatsOnIt()), "294 new · FX3");
    // The count is written without grouping, and the separator goes when there is no camera.
    EXPECT_EQ((CardHero{.files = 1'234'567}.whatsOnIt()), "1234567 new");
}

TEST(Lettering, ALineShrinksToItsLimitAndIsThenCut) {
    const Line line("Harbour View Terrace", {10, faces::Weight::bold});
    const struct {
        double widthShare;
        double heightShare;
        double size;
        // Starting from size 10 with a limit of 0.6, the size never falls below 6. A width share
        // of 0.8 gives 8 and a height share of 0.7 gives 7. A height share of 0.1 stops at 6
        // without a cut, because cutting would not make the line lower. A width share of 0.3 would
        // need about 3, so it stops at 6 and loses text.
        bool cut;
    } cases[] = {{2, 2, 10, false}, {0.8, 2, 8, false}, {2, 0.7, 7, false}, {2, 0.1, 6, false}, {0.3, 2, 6, true}};

    for (const auto& [widthShare, heightShare, size, cut] : cases) {
        SCOPED_TRACE(testing::Message() << widthShare << " x " << heightShare);
        // Limits are shares of the line's own measurements, which keeps the expected sizes
        // independent of the font's metrics.
        const Line fitted = line.fitted(line.width() * widthShare, 0.6, line.height() * heightShare);
        EXPECT_NEAR(fitted.size(), size, 1e-9);
        EXPECT_EQ(fitted.text().endsWith("…"), cut);
        EXPECT_LE(fitted.width(), line.width() * widthShare + 1e-9);
    }
}

TEST(Lettering, ANameWrapsBeforeItShrinksAndShrinksBeforeItIsCut) {
    const auto set = [](const QString& name) { return Line(name, {13, faces::Weight::bold}).fittedInTwo(83, 0.6); };

    EXPECT_EQ(set("").size(), 1U);
    EXPECT_EQ(set("Untitled").size(), 1U);

    const auto wrapped = set("Harbour Terrace");
    EXPECT_EQ(wrapped.at(0).text() + "/" + wrapped.at(1).text(), "Harbour/Terrace");
    // Still the full size: a second line was enough.
    EXPECT_EQ(wrapped[0].size(), 13);

    const auto shrunk = set("Harbour View Terrace twilight");
    EXPECT_EQ(shrunk.at(0).text() + " " + shrunk.at(1).text(), "Harbour View Terrace twilight");
    EXPECT_LT(shrunk[0].size(), 13);

    const auto cut = set(QString(200, 'W'));
    // One word without a space can only be broken inside. It first shrinks to the limit, 13 x 0.6
    // = 7.8, and the second line is then cut.
    EXPECT_NEAR(cut.at(0).size(), 7.8, 1e-9);
    EXPECT_THAT(cut.at(1).text().toStdString(), EndsWith("W…"));
}

} // namespace
} // namespace velmora::test
