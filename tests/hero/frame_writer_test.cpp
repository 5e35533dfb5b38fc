/*
 * Tests how the command line becomes `HeroOptions`, how `Timeline` turns a copy's length into
 * frames and moments, and how frame files are named. `optionsFrom` has to set the arguments before
 * it asks for the options, which take no parameter. `momentAt` steps a new timeline forward for
 * each question, so the checks do not affect one another.
 */
#include "hero/frame_writer.h"
#include "hero/timeline.h"
#include "platform/arguments.h"
#include "support/testing.h"

namespace velmora::test {
namespace {

HeroOptions optionsFrom(std::vector<std::string> arguments) {
    setArguments(std::move(arguments));
    return HeroOptions::fromArguments();
}

HeroMoment momentAt(std::int64_t frame, double copySeconds = 9) {
    Timeline timeline(copySeconds);
    while (timeline.frame() < frame)
        timeline.advance();
    return timeline.moment();
}

TEST(HeroOptions, DescribeTheCard) {
    // A flag without a value keeps its default, while an empty value, as for the camera below, is
    // taken as given.
    EXPECT_EQ(optionsFrom({"--card-name"}).card, (CardArt{"Untitled", "160 GB", "CFexpress", "FX3"}));
    EXPECT_EQ(
        optionsFrom({"--card-name", "Café", "--card-size", "1 TB", "--card-kind", "SD", "--card-camera", ""}).card,
        (CardArt{"Café", "1 TB", "SD", ""}));
}

TEST(HeroOptions, ANumberIsTakenWholeOrNotAtAll) {
    // Text that is not entirely a number falls back to 9. Infinity passes here and is refused by
    // `Timeline`.
    const std::pair<const char*, double> times[] = {{"2.5", 2.5},    {"+1e1", 10}, {"-.5", -0.5},
                                                    {"inf", qInf()}, {"abc", 9},   {"", 9},
                                                    {" 2", 9},       {"2s", 9},    {"2,5", 9}};
    for (const auto& [text, seconds] : times)
        EXPECT_EQ(optionsFrom({"--copy-seconds", text}).copySeconds, seconds) << text;

    // The fallback is 1. The last entry is one more than a signed 64-bit integer can hold.
    const std::pair<const char*, std::int64_t> steps[] = {{"+3", 3},  {"-3", -3}, {"0", 0},
                                                          {"x", 1},   {"2.0", 1}, {" 2", 1},
                                                          {"+-2", 1}, {"+", 1},   {"9223372036854775808", 1}};
    for (const auto& [text, step] : steps)
        EXPECT_EQ(optionsFrom({"--frame-step", text}).frameStep, step) << text;
}

TEST(HeroTimeline, CountsItsFramesOrRefuses) {
    // The counts fit 60 frames a second over the copy plus four seconds, with fractions dropped:
    // 0.51 gives 270.6, so 270. At -4.01 the result is -0.6, so 0, but -4.02 gives -1.2 and is
    // refused below.
    const std::pair<double, std::int64_t> counts[] = {{9, 780}, {0, 240}, {0.51, 270}, {-1, 180}, {-4.01, 0}};
    for (const auto& [copySeconds, count] : counts)
        EXPECT_EQ(Timeline(copySeconds).frameCount(), count) << copySeconds;

    for (const double copySeconds : {-4.02, 1e18, qInf(), qQNaN()})
        EXPECT_THAT(thrownBy([&] { return Timeline(copySeconds); }), testing::HasSubstr("--copy-seconds"))
            << copySeconds;
}

TEST(HeroTimeline, TheCopyStartsAfterTheLeadInAndEndsOnce) {
    EXPECT_FALSE(momentAt(89).started);
    EXPECT_EQ(momentAt(90).started, 101.5);
    EXPECT_EQ(momentAt(90).time, 101.5);
    EXPECT_FALSE(momentAt(670).ended);
    // Frame 671 is 671 / 60 = 11.1833 seconds after the start at 100. That is later than 101.5 + 9
    // = 110.5, because the shown progress trails the copy.
    EXPECT_NEAR(momentAt(671).ended.value_or(0), 111.1833, 1e-4);
    EXPECT_EQ(momentAt(779).ended, momentAt(671).ended);
    EXPECT_EQ(momentAt(779).progress, 1);
}

TEST(HeroTimeline, AnInstantCopyStillEases) {
    EXPECT_EQ(momentAt(90, 0).progress, 0);
    EXPECT_NEAR(momentAt(91, 0).progress, 0.0408, 1e-4);
}

TEST(HeroFrames, NumbersHaveAtLeastFourDigits) {
    EXPECT_EQ(frameFileName("/tmp/hero", 7), "/tmp/hero-0007.png");
    EXPECT_EQ(frameFileName("/tmp/hero", 12345), "/tmp/hero-12345.png");
}

} // namespace
} // namespace velmora::test
