/*
 * Checks that STimeInterval reads typed durations into seconds and writes them in a form that
 * reads back to the same whole second.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "foundation/time/STimeInterval.h"

namespace weft {
namespace {

TEST(STimeIntervalTest, ReadsTheTypedForms) {
    struct Case {
        const char* text;
        double seconds;
    };
    // A bare number takes its unit from what precedes it: 4 after "3 days" is hours, 15 after
    // "30m" is seconds. Two colon fields are minutes and seconds, even after days, so "04:05" adds
    // 245. The dot in "1.5" separates like a colon, giving 65. A leading minus covers the whole
    // text.
    const Case cases[] = {
        {"90", 90},
        {"5:30", 330},
        {"1:05:30", 3930},
        {"-1:30", -90},
        {"2h", 7200},
        {"2h30m", 9000},
        {"2h30m15", 9015},
        {"3 days", 3 * 86400},
        {"3 days 4", 3 * 86400 + 4 * 3600},
        {"3 days 04:05", 3 * 86400 + 245},
        {"3d 2h", 3 * 86400 + 7200},
        {"1 day 02:03:04", 86400 + 7384},
        {"1.5", 65},
        {"", 0},
        {"abc", 0},
        {"-2 days 01:00:00", -(2 * 86400 + 3600)},
    };
    for (auto const& c : cases) EXPECT_EQ(STimeInterval::FromString(c.text).Seconds(), c.seconds) << c.text;
    EXPECT_EQ(STimeInterval("5:30"), STimeInterval(330));
}

TEST(STimeIntervalTest, WritesOneFormThatReadsBack) {
    struct Case {
        double seconds;
        const char* text;
    };
    const Case cases[] = {
        {0, "00:00"},
        {307, "05:07"},
        {-30, "-00:30"},
        {3723, "01:02:03"},
        {93784, "1 day 02:03:04"},
        {172800, "2 days 00:00:00"},
        {29.6, "00:30"},
        {-93784, "-1 day 02:03:04"},
    };
    for (auto const& c : cases) {
        STimeInterval interval(c.seconds);
        EXPECT_EQ(interval.ToString(), c.text) << c.seconds;
        // Writing rounds to whole seconds, so 29.6 comes back as 30.
        EXPECT_EQ(STimeInterval::FromString(interval.ToString()).Seconds(), std::round(c.seconds)) << c.text;
    }
}

}  // namespace
}  // namespace weft
