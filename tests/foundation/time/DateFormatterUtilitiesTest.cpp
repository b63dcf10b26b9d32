/*
 * Tests the date conversion and formatting helpers with the current time held fixed, so that
 * results can be compared exactly. It covers the cache of converted texts, the reading of dates in
 * the formats of the locale, and the choice of locale from a region code or the system settings.
 * The last test uses a worker queue to show that calendars and formatters belong to a thread and
 * still follow settings changed elsewhere.
 */
#include <gtest/gtest.h>

#include "foundation/time/DateFormatterUtilities.h"
#include "platform/WorkQueue.h"
#include "tests/foundation/time/PinnedTime.h"

namespace weft::test {
namespace {

class DateFormatterUtilitiesTest : public PinnedTime {};

TEST_F(DateFormatterUtilitiesTest, CacheEmptiesWholeOncePastAThousandEntries) {
    DateFormatterUtilities::DateTranslatorCache cache;
    // Keys 0 to 1000 make 1001 entries, and all of them are still held. The next Add finds more
    // than a thousand and empties the cache before storing, even though its key is already known.
    for (int i = 0; i < 1001; ++i) cache.Add(std::to_string(i), STime(double(i)));
    EXPECT_TRUE(cache.Has("0"));
    EXPECT_EQ(cache.Get("1000").Instant(), 1000);
    cache.Add("500", STime(5.0));
    EXPECT_TRUE(cache.Has("500"));
    EXPECT_EQ(cache.Get("500").Instant(), 5);
    for (int i = 0; i < 1001; ++i) {
        if (i == 500) continue;
        EXPECT_FALSE(cache.Has(std::to_string(i))) << i;
    }
    // A missing key gives the time that counts as never, so a lookup needs no Has() first.
    EXPECT_TRUE(cache.Get("7").IsNever());
}

TEST_F(DateFormatterUtilitiesTest, LocaleLadderReadsDateOnlyTextAtTheTimeOfTheFirstReading) {
    auto& utilities = DateFormatterUtilities::Get();
    bool ok = false;
    STime first = utilities.TryToConvert("3/8/13", ok);
    ASSERT_TRUE(ok);
    // The text has no time of day, so it takes that of the pinned present, 10:20:30.
    EXPECT_EQ(first.Instant(), AtPlusOne(2013, 3, 8, 10, 20, 30));
    // The clock moves to 15:00, yet the same text must still give 10:20:30, as its first reading
    // is remembered.
    TimeSettings::PinNow(AtPlusOne(2013, 3, 5, 15, 0, 0));
    EXPECT_EQ(utilities.TryToConvert("3/8/13", ok).Instant(), first.Instant());
    EXPECT_TRUE(ok);
    EXPECT_EQ(utilities.TryToConvert("March 8, 2013 at 2:05:09 PM", ok).Instant(),
              AtPlusOne(2013, 3, 8, 14, 5, 9));
    EXPECT_TRUE(ok);
    EXPECT_TRUE(utilities.TryToConvert("not a date", ok).IsNever());
    EXPECT_FALSE(ok);
    // Failures are not remembered, so the cache holds no entry that stands for an unreadable text.
    EXPECT_FALSE(utilities.IsCached("not a date"));
}

TEST_F(DateFormatterUtilitiesTest, EmptyRegionCodeGivesTheSystemLocale) {
    auto& utilities = DateFormatterUtilities::Get();
    EXPECT_STREQ(utilities.CurrentLocale().getName(), "en_US");
    utilities.RegionCode("fr_FR");
    EXPECT_STREQ(utilities.CurrentLocale().getName(), "fr_FR");
    // A region code takes precedence, so it has to be emptied before the locale of the settings
    // can show through.
    utilities.RegionCode("");
    TimeSettings::SetLocale("de_DE");
    EXPECT_STREQ(utilities.CurrentLocale().getName(), "de_DE");
    // The constructor takes month, day and year in that order, while the German format prints the
    // day first.
    EXPECT_EQ(STime(3L, 5L, 2013L, 9L, 5L, 3L).ShortDateString(), "05.03.13");
}

TEST_F(DateFormatterUtilitiesTest, StylesMapToTheirOwnFormats) {
    // Both styles are packed into a single number, the date style in the hundreds: Long with Short
    // gives 301.
    EXPECT_EQ(DateFormatterUtilities::PartCode(DateFormatterUtilities::Long, DateFormatterUtilities::Short),
              301);
    STime t(3L, 5L, 2013L, 9L, 5L, 3L);
    icu::UnicodeString text;
    // ICU counts in milliseconds and Instant() in seconds, hence the factor of 1000.
    DateFormatterUtilities::Get()
        .GetFormatter(DateFormatterUtilities::Medium, DateFormatterUtilities::None)
        ->format(t.Instant() * 1000.0, text);
    std::string utf8;
    EXPECT_EQ(text.toUTF8String(utf8), "Mar 5, 2013");
}

// A thread answers calendar questions with its own calendar and formatters, and a change of
// the settings made on another thread reaches them.
TEST_F(DateFormatterUtilitiesTest, EachThreadHasItsOwnCalendarThatFollowsTheSettings) {
    platform::WorkQueue worker("org.weftwander.test");
    auto& utilities = DateFormatterUtilities::Get();
    // Held until the comparison below, as a freed calendar could have its address used again by
    // the worker's.
    auto mine = utilities.Calendar();
    std::shared_ptr<icu::Calendar> theirs;
    std::shared_ptr<icu::DateFormat> theirFormatter;
    worker.Sync([&] {
        theirs = utilities.Calendar();
        theirFormatter = utilities.ShortFormatter();
    });
    EXPECT_NE(theirs.get(), mine.get());
    EXPECT_NE(theirFormatter.get(), utilities.ShortFormatter().get());

    // The pinned time is 09:20:30 in UTC, which is 14:50:30 at +05:30 and 01:20:30 at -08:00.
    STime now(kPinnedNow);  // 10:20:30 at +01:00
    struct Case {
        const char* zone;
        const char* locale;
        int hour;
    } cases[] = {{"GMT+01:00", "en_US", 10}, {"GMT+05:30", "en_US", 14}, {"GMT-08:00", "de_DE", 1}};
    std::string previous;
    for (auto const& c : cases) {
        TimeSettings::SetTimeZone(c.zone);
        TimeSettings::SetLocale(c.locale);
        int hour = 0;
        std::string text;
        // The settings were changed on this thread, but the worker reads them through the calendar
        // and formatter it made earlier, so those must be brought up to date.
        worker.Sync([&] {
            hour = now.Hour();
            text = now.AsShortString();
        });
        EXPECT_EQ(hour, c.hour) << c.zone;
        EXPECT_EQ(now.Hour(), c.hour) << c.zone;
        EXPECT_EQ(text, now.AsShortString()) << c.zone;
        // Agreement between the threads is not enough, since both could be stale; the text must
        // also differ from that of the previous settings.
        EXPECT_NE(text, previous) << c.zone;
        previous = text;
    }
}

}  // namespace
}  // namespace weft::test
