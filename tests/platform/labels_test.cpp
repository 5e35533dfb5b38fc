/*
 * Pins down the wording of size and date labels.
 */
#include "platform/labels.h"
#include "support/testing.h"

namespace velmora::test {
namespace {

TEST(Labels, BytesUseDecimalUnits) {
    // Units step by 1000, so 1024 bytes are 1.024 KB and shown as 1 KB. Megabytes show one
    // decimal, larger units two, and trailing zeros are dropped.
    const std::pair<std::int64_t, const char*> cases[] = {
        {0, "Zero KB"},
        {1, "1 byte"},
        {999, "999 bytes"},
        {1024, "1 KB"},
        {999'600, "1 MB"}, // rounding carries into the next unit
        {4'240'000, "4.2 MB"},
        {1'250'000'000, "1.25 GB"},
        {64'000'000'000, "64 GB"},
        {INT64_MAX, "9.22 EB"},
    };
    for (const auto& [bytes, text] : cases)
        EXPECT_EQ(byteLabel(bytes), text);
}

TEST(Labels, DatesAreAbbreviatedWithAShortTime) {
    const Time time = toTime(QDateTime({2024, 9, 1}, {15, 20, 30}));
    // simplified() turns a special space before "PM" into a plain one.
    EXPECT_EQ(dateLabel(time).simplified(), "Sep 1, 2024 at 3:20 PM");
}

} // namespace
} // namespace velmora::test
