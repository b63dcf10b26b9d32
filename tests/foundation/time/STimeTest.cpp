/*
 * Checks STime: building times from fields, comparing them, taking them apart, moving them and
 * writing them as text. The fixture pins the clock, zone and locale, and expectations come from
 * PinnedTime's arithmetic, from literal text or, in the last test, from an ICU calendar. Fields
 * are read in the zone in force when the time is built, but the resulting instant stays put when
 * the zone changes later. Several tests rely on this by switching zones halfway.
 */
#include <gtest/gtest.h>
#include <unicode/calendar.h>

#include <cmath>
#include <cstdio>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "foundation/time/STime.h"
#include "tests/foundation/time/PinnedTime.h"

namespace weft::test {
namespace {

class STimeTest : public PinnedTime {};

// The integer arguments run month, day, year. Values out of range roll over: 30 February 2013 is
// two days past the 28th, so 2 March, and day 0 is the last day of the month before. ForMonth and
// ForDay roll in the same way, so month 13 of 2013 is January 2014. A single double is an instant
// in seconds, not a field.
TEST_F(STimeTest, FieldConstructorsMakeLocalTimesAndRollOver) {
    EXPECT_EQ(STime(3L, 5L, 2013L, 9L, 5L, 3L).Instant(), AtPlusOne(2013, 3, 5, 9, 5, 3));
    EXPECT_EQ(STime(3, 5, 2013).Instant(), AtPlusOne(2013, 3, 5, 0, 0, 0));
    EXPECT_EQ(STime(2, 30, 2013).Instant(), AtPlusOne(2013, 3, 2, 0, 0, 0));
    EXPECT_EQ(STime(3, 0, 2013).Instant(), AtPlusOne(2013, 2, 28, 0, 0, 0));
    EXPECT_EQ(STime(12L, 31L, 2013L, 24L, 0L, 0L).Instant(), AtPlusOne(2014, 1, 1, 0, 0, 0));
    STime day(5, 20, 2013);
    EXPECT_EQ(day.ForMonth(13).Instant(), AtPlusOne(2014, 1, 20, 0, 0, 0));
    EXPECT_EQ(day.ForDay(32).Instant(), AtPlusOne(2013, 6, 1, 0, 0, 0));
    EXPECT_EQ(STime(86400.0).Instant(), 86400);
    EXPECT_EQ(STime().Instant(), kPinnedNow);
}

// The tolerance still takes in 60.5 seconds but not 61. A time 30 seconds later is both equal to
// and greater than the base, so == does not agree with the ordering. Nor does it chain: two times
// each a minute either side of a third equal it but not each other. Use Instant() where exactness
// matters.
TEST_F(STimeTest, EqualityAllowsAMinuteButOrderingIsExact) {
    STime base(kPinnedNow);
    EXPECT_TRUE(base == base.AddSeconds(60));
    EXPECT_TRUE(base == base.AddSeconds(-60.5));
    EXPECT_FALSE(base == base.AddSeconds(61));
    EXPECT_FALSE(base == base.AddSeconds(-61));
    STime later = base.AddSeconds(30);
    EXPECT_TRUE(later == base);
    EXPECT_TRUE(later > base);
    EXPECT_FALSE(later < base);
}

// The null date gives "never" in each text form, even when an export format is supplied, and zero
// for the clock fields. Moving it leaves it null, so a missing date does not turn into a real one
// through arithmetic.
TEST_F(STimeTest, TheNullDateReadsAsNever) {
    STime never = STime::Never();
    EXPECT_TRUE(never.IsNever());
    EXPECT_FALSE(STime::Now().IsNever());
    for (auto text : {never.AsString(), never.AsShortString(), never.TimeString(), never.ShortDateString(),
                      never.LongDateString(), never.AsExportString("y-M0-D"), never.AsExportString("")})
        EXPECT_EQ(text, "never");
    EXPECT_EQ(never.Hour(), 0);
    EXPECT_EQ(never.Minute(), 0);
    EXPECT_EQ(never.Second(), 0);
    EXPECT_EQ(never.SecondsSince1970(), 0);
    EXPECT_TRUE(never.Add("3 days").IsNever());
    // A real date sorts after the null date, so an ascending sort puts null dates first.
    EXPECT_TRUE(STime::FromComponents(DateComponents{.year = 2013, .month = 3, .day = 5}) > never);
}

TEST_F(STimeTest, FieldsAndDifferences) {
    STime t(3L, 5L, 2013L, 9L, 5L, 3L);
    // Days of the week count from Sunday as 1, so Tuesday is 3. DateTranslator::LongWeekday counts
    // from Monday and calls Tuesday 2, so the two numberings must not be mixed.
    EXPECT_EQ(t.DayOfWeek(), 3);
    EXPECT_EQ(t.Year(), 2013);
    EXPECT_EQ(t.Month(), 3);
    EXPECT_EQ(t.Day(), 5);
    EXPECT_EQ(t.Hour(), 9);
    EXPECT_EQ(t.Minute(), 5);
    EXPECT_EQ(t.Second(), 3);

    // These are two hours apart across midnight: DaysSince counts elapsed whole days and gives 0,
    // whereas SameDayAs compares calendar dates and says they differ.
    STime lateEvening(3L, 5L, 2013L, 23L, 0L, 0L), earlyMorning(3L, 6L, 2013L, 1L, 0L, 0L);
    EXPECT_EQ(earlyMorning.DaysSince(lateEvening), 0);
    EXPECT_EQ(earlyMorning.HoursSince(lateEvening), 2);
    EXPECT_EQ(earlyMorning.MinutesSince(lateEvening), 120);
    EXPECT_EQ(lateEvening.HoursSince(earlyMorning), -2);
    EXPECT_FALSE(earlyMorning.SameDayAs(lateEvening));
    EXPECT_TRUE(lateEvening.SameDayAs(STime(3, 5, 2013)));
    EXPECT_EQ(earlyMorning - lateEvening, 7200);
    // Thirteen years of twelve months plus two months from January to March make 158.
    EXPECT_EQ(STime(3, 5, 2013).MonthsSince2000(), 158);
    // Only completed units count. 6 March 2012 to 5 March 2013 is a day short of a year and gives
    // 0.
    EXPECT_EQ(STime(3, 5, 2013).YearsSince(STime(3, 6, 2012)), 0);
    // 31 January to 5 March spans one full month, not the two that subtracting month numbers would
    // give.
    EXPECT_EQ(STime(3, 5, 2013).MonthsSince(STime(1, 31, 2013)), 1);
    EXPECT_EQ(STime(kPinnedNow - 90).SecondsAgo(), 90);
}

TEST_F(STimeTest, FixedFormsAndExportCodes) {
    STime t(3L, 5L, 2013L, 9L, 5L, 3L);
    EXPECT_EQ(t.ISO8601DateString(), "2013-03-05T09:05:03+01:00");
    EXPECT_EQ(t.RFC822DateString(), "Tue, 5 Mar 2013 09:05:03 +0100");
    struct Case {
        const char* format;
        const char* expected;
    };
    // Longer codes win over shorter ones: "mmm" is read as mm, the minutes 05, and then m, the
    // month 3. A backslash makes the next character literal, and one at the very end stands for
    // itself. Letters without a meaning pass through, so in "ends\\" only d and s are replaced, by
    // 5 and 03.
    const Case cases[] = {
        {"D/M0/y h:mm:s", "05/03/2013 09:05:03"},
        {"d/m/Y H p", "5/3/13 9 AM"},
        {"\\d", "d"},
        {"ends\\", "en503\\"},
        {"mmm", "053"},
        {"MM M w W", "March Mar Tue Tuesday"},
        {"=", "2013-03-05T09:05:03+01:00"},
        {"*", "Tue, 5 Mar 2013 09:05:03 +0100"},
        {"U", "1362470703"},
        {"L|l", "March 5, 2013|3/5/13"},
    };
    for (auto const& c : cases) EXPECT_EQ(t.AsExportString(c.format), c.expected) << c.format;
    EXPECT_EQ(t.AsExportString(""), t.AsString());
    // On the twelve-hour clock, hour 0 and hour 12 are both written 12, and only AM or PM
    // separates them.
    EXPECT_EQ(STime(3L, 5L, 2013L, 0L, 7L, 0L).AsExportString("H p"), "12 AM");
    EXPECT_EQ(STime(3L, 5L, 2013L, 12L, 7L, 0L).AsExportString("H p"), "12 PM");
    // U rounds to the nearest second, so a half goes up to 703 here.
    EXPECT_EQ(STime(1362470702.5).AsExportString("U"), "1362470703");
    // Rounding -0.4 yields a negative zero in floating point, which must not be written as "-0".
    EXPECT_EQ(STime(-0.4).AsExportString("U"), "0");
}

TEST_F(STimeTest, LocaleForms) {
    STime t(3L, 5L, 2013L, 14L, 5L, 3L);
    EXPECT_EQ(t.LongDateString(), "March 5, 2013");
    EXPECT_EQ(t.ShortDateString(), "3/5/13");
    // The space before PM is U+202F, a narrow no-break space; an ordinary space would not match.
    EXPECT_EQ(t.TimeString(), "2:05\u202fPM");
    EXPECT_EQ(t.AsShortString(), "3/5/13, 2:05\u202fPM");
    EXPECT_EQ(t.AsString(), t.AsShortString());
    EXPECT_EQ(t.LocalWeekdayShort(), "Tue");
    EXPECT_EQ(t.LocalMonthsLong(), "March");
}

// The offset written is the one in force at the instant, with its minutes, and reading the
// text back gives the same instant whatever zone the reader is in.
TEST_F(STimeTest, OffsetsKeepTheirMinutesAndReadBack) {
    struct Case {
        const char* zone;
        const char* iso;
        const char* rfc;
    };
    // With GMT-00:30 the hour part is zero and cannot carry a minus, so the sign has to be taken
    // from the whole offset.
    const Case cases[] = {
        {"GMT+05:30", "2013-03-05T09:05:03+05:30", "Tue, 5 Mar 2013 09:05:03 +0530"},
        {"GMT-03:30", "2013-03-05T09:05:03-03:30", "Tue, 5 Mar 2013 09:05:03 -0330"},
        {"GMT-00:30", "2013-03-05T09:05:03-00:30", "Tue, 5 Mar 2013 09:05:03 -0030"},
        {"UTC", "2013-03-05T09:05:03+00:00", "Tue, 5 Mar 2013 09:05:03 +0000"},
    };
    for (auto const& c : cases) {
        // The zone must be set before the time is built, since the constructor reads its fields in
        // the current zone.
        TimeSettings::SetTimeZone(c.zone);
        STime t(3L, 5L, 2013L, 9L, 5L, 3L);
        EXPECT_EQ(t.ISO8601DateString(), c.iso) << c.zone;
        EXPECT_EQ(t.RFC822DateString(), c.rfc) << c.zone;
        EXPECT_EQ(STime::For(c.iso).Instant(), t.Instant()) << c.zone;
        // With the reader now in another zone, only the designator in the text can lead back to
        // the same instant. The zone is set afresh at the top of the next round.
        TimeSettings::SetTimeZone("GMT+01:00");
        EXPECT_EQ(STime::For(c.iso).Instant(), t.Instant()) << "read at +01:00: " << c.iso;
    }
}

TEST_F(STimeTest, SummerDatesCarryTheSummerOffset) {
    TimeSettings::SetTimeZone("Europe/Berlin");
    STime summer(7L, 1L, 2013L, 12L, 0L, 0L);
    EXPECT_EQ(summer.Instant(), UtcSeconds(2013, 7, 1, 10, 0, 0));
    EXPECT_EQ(summer.ISO8601DateString(), "2013-07-01T12:00:00+02:00");
    EXPECT_EQ(STime(1L, 1L, 2013L, 12L, 0L, 0L).ISO8601DateString(), "2013-01-01T12:00:00+01:00");
    // Moves the reader to a fixed zone, so the +02:00 in the text has to be honoured to reach the
    // summer instant.
    TimeSettings::SetTimeZone("GMT+01:00");
    EXPECT_EQ(STime::For("2013-07-01T12:00:00+02:00").Instant(), summer.Instant());
}

// A number without a unit counts days. A month is added to the month field and then rolls over: 31
// January plus one month is 31 February, which becomes 3 March. Text with an unknown unit, a
// capitalised unit or no number leaves the time unchanged without any sign of failure; "+30
// seconds" falls in this group.
TEST_F(STimeTest, AddMovesByACountOfUnits) {
    STime start(1L, 31L, 2013L, 12L, 0L, 0L);
    struct Case {
        const char* text;
        double expected;
    };
    const Case cases[] = {
        {"3", AtPlusOne(2013, 2, 3, 12, 0, 0)},
        {"-2 weeks", AtPlusOne(2013, 1, 17, 12, 0, 0)},
        {"+1 month", AtPlusOne(2013, 3, 3, 12, 0, 0)},
        {"+ 2 years", AtPlusOne(2015, 1, 31, 12, 0, 0)},
        {"  -3 hours", AtPlusOne(2013, 1, 31, 9, 0, 0)},
        {"+90 minutes", AtPlusOne(2013, 1, 31, 13, 30, 0)},
        {"+1 days", AtPlusOne(2013, 2, 1, 12, 0, 0)},
        {"+1 fortnight", start.Instant()},
        {"+1 Day", start.Instant()},
        {"+30 seconds", start.Instant()},
        {"soon", start.Instant()},
        {"", start.Instant()},
    };
    for (auto const& c : cases) EXPECT_EQ(start.Add(c.text).Instant(), c.expected) << c.text;
}

// The time is found around a colon with digits before it, so "at 9:05:07" and a full ISO text
// work, while "noon" and ":30" change nothing. 12 am becomes hour 0 and 12 pm stays 12.
TEST_F(STimeTest, SetTimeReadsATimeOfDay) {
    STime day(3L, 5L, 2013L, 10L, 20L, 30L);
    struct Case {
        const char* text;
        int hour, minute, second;
    };
    const Case cases[] = {
        {"5:30 pm", 17, 30, 0},  {"12:15 am", 0, 15, 0},         {"12:15 pm", 12, 15, 0},
        {"at 9:05:07", 9, 5, 7}, {"2013-03-05T09:30", 9, 30, 0}, {"noon", 10, 20, 30},
        {":30", 10, 20, 30},     {"11:00PM", 23, 0, 0},
    };
    for (auto const& c : cases)
        EXPECT_EQ(day.SetTime(c.text).Instant(), AtPlusOne(2013, 3, 5, c.hour, c.minute, c.second)) << c.text;
    // The numeric form keeps the existing 30 seconds when none are given, unlike the text form,
    // where "5:30 pm" sets them to 0.
    EXPECT_EQ(day.SetTime(7, 45).Instant(), AtPlusOne(2013, 3, 5, 7, 45, 30));
    EXPECT_EQ(day.SetTime(7, 45, 0).Instant(), AtPlusOne(2013, 3, 5, 7, 45, 0));
}

TEST_F(STimeTest, RebuildingFromFieldsDropsFractionsOfASecond) {
    STime t(AtPlusOne(2013, 3, 5, 10, 20, 30) + 0.75);
    EXPECT_EQ(t.ForHour(11).Instant(), AtPlusOne(2013, 3, 5, 11, 20, 30));
    // Unreadable text returns the time itself without rebuilding it, so the 0.75 survives here.
    EXPECT_EQ(t.Add("soon").Instant(), t.Instant());
}

// A plain number is refused even inside double quotes, as it is more likely a number than a date.
// CanBeDate is the looser check and accepts "2013".
TEST_F(STimeTest, IsDateRefusesPlainNumbers) {
    struct Case {
        const char* text;
        bool isDate;
    };
    const Case cases[] = {
        {"", false},         {"2013", false},       {"-12.5", false},
        {"\"2013\"", false}, {"2013-03-05", true},  {"tomorrow", true},
        {"banana", false},   {"'tomorrow'", false}, {"March 8, 2013", true},
    };
    for (auto const& c : cases) EXPECT_EQ(STime::IsDate(c.text), c.isDate) << c.text;
    EXPECT_TRUE(STime::CanBeDate("2013"));
}

// Taking a date apart has a short path for the Gregorian calendar; whatever the zone, the century
// or the fraction of a second, it must give what the calendar itself gives.
TEST_F(STimeTest, FieldsAgreeWithTheCalendarInEveryZoneAndCentury) {
    // The zones include offsets that are not whole hours, such as Kathmandu's, and zones with
    // clock changes.
    const char* const zones[] = {"GMT+01:00",           "America/New_York", "Europe/London",
                                 "Australia/Lord_Howe", "Asia/Kathmandu",   "Pacific/Apia",
                                 "America/St_Johns"};
    std::vector<double> instants = {0, -0.5, 0.999, -1, 1362475230.25, -62135596800.0 + 86400.0 * 366 * 1500,
                                    // Around the change from the Julian calendar, in 1582.
                                    -12219292800.0 - 86400 * 3, -12219292800.0 + 86400 * 3,
                                    // Spring and autumn clock changes in New York and London, 2013.
                                    1362898800 - 1, 1362898800, 1383458400 - 1, 1383458400, 1364691600,
                                    253402300799.0, 253402300800.0, -30610224000.0};
    // The seed is fixed so that a failure can be repeated.
    std::mt19937_64 random(7);
    std::uniform_real_distribution<double> spread(-12219292800.0, 253402300799.0);
    // Flooring and then adding 0, 0.25 or 0.5 mixes whole seconds with fractions that a double
    // holds exactly at this size.
    for (int i = 0; i < 300; ++i) instants.push_back(std::floor(spread(random)) + (i % 3) * 0.25);
    // The Buddhist calendar numbers its years and eras differently (2013 is 2556), so it shows
    // that the Gregorian short path is not taken where it does not apply.
    for (const char* locale : {"en_US", "th_TH@calendar=buddhist"}) {
        TimeSettings::SetLocale(locale);
        for (const char* zone : zones) {
            TimeSettings::SetTimeZone(zone);
            UErrorCode status = U_ZERO_ERROR;
            // Created without a zone, an ICU calendar takes ICU's default one. It must therefore
            // be made after SetTimeZone, and the comparison depends on that call changing the
            // default.
            std::unique_ptr<icu::Calendar> calendar(
                icu::Calendar::createInstance(icu::Locale(locale), status));
            ASSERT_TRUE(U_SUCCESS(status));
            for (double instant : instants) {
                // ICU counts milliseconds since 1970, STime seconds.
                calendar->setTime(instant * 1000.0, status);
                auto field = [&](UCalendarDateFields which) { return long{calendar->get(which, status)}; };
                DateComponents c = STime(instant).GetComponents();
                std::string const where = std::string(locale) + " " + zone + " at " + std::to_string(instant);
                EXPECT_EQ(c.era, field(UCAL_ERA)) << where;
                EXPECT_EQ(c.year, field(UCAL_YEAR)) << where;
                // ICU numbers months from 0, DateComponents from 1.
                EXPECT_EQ(c.month, field(UCAL_MONTH) + 1) << where;
                EXPECT_EQ(c.day, field(UCAL_DATE)) << where;
                EXPECT_EQ(c.hour, field(UCAL_HOUR_OF_DAY)) << where;
                EXPECT_EQ(c.minute, field(UCAL_MINUTE)) << where;
                EXPECT_EQ(c.second, field(UCAL_SECOND)) << where;
                EXPECT_EQ(c.weekday, field(UCAL_DAY_OF_WEEK)) << where;
                // ICU keeps the standard offset and the summer addition apart, in milliseconds;
                // their sum is the offset in force at this instant.
                long const offset = (field(UCAL_ZONE_OFFSET) + field(UCAL_DST_OFFSET)) / 1000;
                // The sign is written separately, so hours and minutes come from the magnitude:
                // Kathmandu's 20700 seconds are 345 minutes, written 05:45. Odd seconds in old
                // local offsets are dropped.
                long const minutes = std::abs(offset) / 60;
                char iso[96];
                std::snprintf(iso, sizeof iso, "%ld-%02ld-%02ldT%02ld:%02ld:%02ld%c%02ld:%02ld", c.year,
                              c.month, c.day, c.hour, c.minute, c.second, offset < 0 ? '-' : '+',
                              minutes / 60, minutes % 60);
                EXPECT_EQ(STime(instant).ISO8601DateString(), iso) << where;
                // ICU calls do nothing once the status holds an error, so one check at the end
                // covers all the reads above.
                ASSERT_TRUE(U_SUCCESS(status)) << where;
            }
        }
    }
    TimeSettings::SetLocale("en_US");
}

}  // namespace
}  // namespace weft::test
