/*
 * Renders frames of the card dissolving into its sink and checks their shape, colours and
 * repeatability, besides the easing and uniform values behind them. `frameOf` gives each picture a
 * new renderer, so a frame is determined by its moment and face alone. The moments `idle`,
 * `halfway` and `drained` stand for before, during and after a copy. Positions are in points,
 * while most frames are rendered at two pixels to the point.
 */
#include "hero/hero_renderer.h"
#include "pixels.h"
#include "support/testing.h"

#include <QPainter>

#include <thread>

namespace velmora::test {
namespace {

constexpr QSizeF frameSize{380, 400};
// Point (190, 371), the sink's place in the uniforms below, at scale 2.
constexpr QPoint sinkPixel{380, 742};

const HeroMoment idle{.time = 100};
const HeroMoment halfway{.time = 104, .progress = 0.5, .started = 101.5};
const HeroMoment drained{.time = 114, .progress = 1, .started = 101.5, .ended = 111};

/// Black, with a green top left and a blue bottom right.
QImage markedFace(QSize size = {620, 790}) {
    QImage face(size, QImage::Format_ARGB32_Premultiplied);
    face.fill(Qt::black);
    QPainter painter(&face);
    painter.fillRect(QRect({0, 0}, size / 2), Qt::green);
    painter.fillRect(QRect({size.width() / 2, size.height() / 2}, size / 2), Qt::blue);
    painter.end();
    return face;
}

QImage frameOf(const HeroMoment& moment, const QImage& face = markedFace()) {
    HeroRenderer renderer;
    renderer.setFace(face);
    return renderer.snapshot(frameSize, 2, moment);
}

TEST(HeroRenderer, ProgressEasesAndLandsOnItsTarget) {
    // In a sixtieth of a second the value covers about 4.08% of the gap: from 0 to 0.5 that is
    // 0.0204. A rise is at least 0.04 a second, so 0.499 gains 0.000667 rather than 0.00004.
    const struct {
        double shown, target, eased;
    } cases[] = {
        {0, 0.5, 0.020405},     // a share of the way
        {0.499, 0.5, 0.499667}, // at least the slowest rise
        {0.4999, 0.5, 0.5},     // never past the target
        {0.5, 0, 0.479595},     // down,
        {0.001, 0, 0.000959},   // with no least speed
        {0, 7, 0.040811},       // towards 1 at most
    };
    for (const auto& [shown, target, eased] : cases)
        EXPECT_NEAR(HeroRenderer::ease(shown, target, 1.0 / 60), eased, 1e-6) << shown << " towards " << target;
}

TEST(HeroRenderer, UniformsFollowTheCopy) {
    // The sixth value is the height of the card's centre. It moves from 160 to 136 in the first
    // 1.4 seconds of the copy: after 0.35 seconds, a quarter of the time, a smooth step has
    // covered 0.15625 of the 24 points, which gives 156.25. A start or end that has not come yet
    // is passed as 1e9, later than any time used here.
    const struct {
        HeroMoment moment;
        HeroRenderer::Uniforms block;
    } cases[] = {
        {{100, 0}, {380, 400, 100, 0, 190, 160, 150, 191, 190, 371, 0, 0, 1e9, 1e9, 0, 0.2}},
        {{101.85, 0.1, 101.5},
         {380, 400, 101.85, 0.1, 190, 156.25, 150, 191, 190, 371, 0.0484375, 0.44, 101.5, 1e9, 0, 0.2}},
        {{102.9, 0.5, 101.5}, {380, 400, 102.9, 0.5, 190, 136, 150, 191, 190, 371, 0.95, 1, 101.5, 1e9, 0, 0.2}},
        {{112, 1, 101.5, 111}, {380, 400, 112, 1, 190, 136, 150, 191, 190, 371, 1, 1, 101.5, 111, 0, 0.2}},
    };
    for (const auto& [moment, block] : cases)
        EXPECT_THAT(HeroRenderer::uniforms(frameSize, {150, 191}, moment),
                    testing::Pointwise(testing::FloatEq(), block));
}

TEST(HeroRenderer, TheCardTakesTheShapeOfTheLastFaceThatWorked) {
    HeroRenderer renderer;
    renderer.setFace(markedFace({950, 600}));
    const QImage landscape = renderer.snapshot(frameSize, 1, idle);

    // Neither an empty face nor one that cannot be uploaded may replace the landscape face, in
    // shape or in picture.
    renderer.setFace({});
    renderer.setFace(markedFace({100'000, 2})); // Wider than any texture.
    EXPECT_EQ(renderer.quad(), QSizeF(230, 230 * 600.0 / 950));
    EXPECT_TRUE(renderer.snapshot(frameSize, 1, idle) == landscape);

    // A square face gets the portrait card's size, not a square one.
    renderer.setFace(markedFace({64, 64}));
    EXPECT_EQ(renderer.quad(), QSizeF(150, 191));
}

TEST(HeroRenderer, TheIdleCardStandsUprightOnNothing) {
    const QImage frame = frameOf(idle);
    ASSERT_EQ(frame.size(), QSize(760, 800));

    const QRect card = boundsOf(frame, isVisible);
    // The expected centre is point (190, 160) at scale 2. The tolerances leave room for the card's
    // pose.
    EXPECT_LT((card.center() - QPoint(380, 320)).manhattanLength(), 40);
    EXPECT_NEAR(card.width(), 310, 40);
    EXPECT_NEAR(card.height(), 400, 40);

    // Runs from the top left mark to the bottom right one, so a mirrored or upside-down card gives
    // a negative component.
    const QPoint diagonal =
        boundsOf(frame, isColour(Qt::blue)).center() - boundsOf(frame, isColour(Qt::green)).center();
    EXPECT_GT(diagonal.x(), 80);
    EXPECT_GT(diagonal.y(), 120);
}

TEST(HeroRenderer, TheCardDissolvesFromBelowIntoALitSink) {
    const QImage frame = frameOf(halfway);

    EXPECT_FALSE(boundsOf(frame, isColour(Qt::green)).isNull());
    EXPECT_TRUE(boundsOf(frame, isColour(Qt::blue)).isNull());
    EXPECT_EQ(frame.pixelColor(sinkPixel), QColor(Qt::white));
    EXPECT_GT(frame.pixelColor(0, 799).green(), frame.pixelColor(0, 799).red()) << "teal on the left";
    EXPECT_GT(frame.pixelColor(759, 799).red(), frame.pixelColor(759, 799).green()) << "violet on the right";
}

TEST(HeroRenderer, StreaksFallDuringTheCopyAndOnlyTheGlowOutlastsIt) {
    const auto isBright = [](const QColor& colour) { return colour.alpha() > 200; };

    // There is no card in this frame and the sink lies at 742, so anything bright above 450 must
    // be a streak.
    EXPECT_LT(boundsOf(frameOf(halfway, {}), isBright).top(), 450) << "also without a face";
    EXPECT_GT(boundsOf(frameOf(drained), isBright).top(), 650);
    EXPECT_TRUE(frameOf(drained) == frameOf(drained, {})) << "no trace of the card";
}

TEST(HeroRenderer, NoColourExceedsItsAlpha) {
    // The colour fringe reaches past an opaque edge into pixels that are transparent.
    QImage face = markedFace();
    face.fill(Qt::transparent);
    // The temporary painter ends with this statement, before the image is used again.
    QPainter(&face).fillRect(200, 0, 200, 790, Qt::white);
    const QImage frame = frameOf(halfway, face);
    // The loop below relies on four bytes per pixel with alpha last.
    ASSERT_EQ(frame.format(), QImage::Format_RGBA8888_Premultiplied);

    int overflowing = 0;
    for (const uchar* rgba = frame.bits(); rgba != frame.bits() + frame.sizeInBytes(); rgba += 4)
        overflowing += std::max({rgba[0], rgba[1], rgba[2]}) > rgba[3];
    EXPECT_EQ(overflowing, 0);
}

TEST(HeroRenderer, AFrameDependsNeitherOnEarlierOnesNorOnItsThread) {
    const QImage first = frameOf(halfway);
    // Two missing frames would also compare equal.
    ASSERT_FALSE(first.isNull());
    QImage again;
    std::jthread([&] {
        // Draws another moment and face shape first, to disturb any state that might carry over.
        frameOf(drained, markedFace({950, 600}));
        again = frameOf(halfway);
    }).join();

    EXPECT_TRUE(again == first);
}

TEST(HeroRenderer, AnImpossibleSizeGivesNoFrame) {
    const HeroRenderer renderer;
    for (const double scale : {0.0, -1.0, 1e4, 1e300, qQNaN()})
        EXPECT_TRUE(renderer.snapshot(frameSize, scale, idle).isNull()) << scale;
    // Fractions of a pixel are dropped, not rounded.
    EXPECT_EQ(renderer.snapshot({10.9, 7.9}, 1, idle).size(), QSize(10, 7));
}

TEST(Gpu, ABrokenShaderIsReportedInTheCompilersWords) {
    // Must stop the test here, because the pointer is used below.
    ASSERT_TRUE(Gpu::shared());
    const std::string source = "#version 300 es\nvoid main() { gl_Position = nowhere; }";
    EXPECT_THAT(thrownBy([&] { Gpu::shared()->makePipeline(source, source, Gpu::Blend::replace); }),
                testing::HasSubstr("nowhere"));
}

} // namespace
} // namespace velmora::test
