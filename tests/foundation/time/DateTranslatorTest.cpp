/*
 * Feeds date texts to DateTranslator and STime::For and compares the instants that come back with
 * seconds worked out by the arithmetic in PinnedTime, or with literal figures. Some tests
 * translate the whole text, others call one parsing step directly to see what that step accepts or
 * refuses. The tests share process-wide state: the pinned clock, the zone, the region code, the
 * installed note reader and the cache of results. The fixture resets the clock, zone and region
 * before each test, so a test may change them without putting them back.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <map>
#include <memory>
#include <thread>
#include <vector>

#include "foundation/time/DateFormatterUtilities.h"
#include "foundation/time/DateTranslator.h"
#include "foundation/time/NoteAttributeReader.h"
#include "tests/foundation/time/PinnedTime.h"

namespace weft::test {
namespace {

class DateTranslatorTest : public PinnedTime {
protected:
    // The installed reader outlives a single test, so it is taken out here. A FakeNotes left
    // behind could answer "$StartDate" in a test that expects the reference to count from now.
    void TearDown() override {
        NoteAttributeReader::Install(nullptr);
        PinnedTime::TearDown();
    }
};

// A double, because the instants are compared as seconds in floating point.
constexpr double kNow = kPinnedNow;

// Relative texts start from the pinned Tuesday and keep its 10:20:30 unless a time of day follows.
// A weekday name means the next such day after today, so "Tuesday" gives 12 March and not 5 March,
// and "sunday -1 day" goes to 10 March and back to the 9th. A bare number can be a year or a count
// of seconds: "2013" becomes 15 June of that year, while "86400" is an instant.
TEST_F(DateTranslatorTest, WholeTranslations) {
    struct Case {
        const char* text;
        double expected;
    };
    const Case cases[] = {
        {"2013-03-08", AtPlusOne(2013, 3, 8, 0, 0, 0)},
        {"2013-03-08T14:05", AtPlusOne(2013, 3, 8, 14, 5, 0)},
        {"2013-03-08T14:05:09Z", UtcSeconds(2013, 3, 8, 14, 5, 9)},
        {"2013-03-08T14:05:09-0500", UtcSeconds(2013, 3, 8, 19, 5, 9)},
        {"2013-03-08T14:05+02", UtcSeconds(2013, 3, 8, 12, 5, 0)},
        {"today", kNow},
        {"Now", kNow},
        {"tomorrow 9:30 am", AtPlusOne(2013, 3, 6, 9, 30, 0)},
        {"yesterday + 2 days", AtPlusOne(2013, 3, 6, 10, 20, 30)},
        {"today +1 week 5:00 pm", AtPlusOne(2013, 3, 12, 17, 0, 0)},
        {"Tuesday", AtPlusOne(2013, 3, 12, 10, 20, 30)},
        {"fri", AtPlusOne(2013, 3, 8, 10, 20, 30)},
        {"Wedn", AtPlusOne(2013, 3, 6, 10, 20, 30)},
        {"Mon. 8:00", AtPlusOne(2013, 3, 11, 8, 0, 0)},
        {"sunday -1 day", AtPlusOne(2013, 3, 9, 10, 20, 30)},
        {"$StartDate + 1 week", AtPlusOne(2013, 3, 12, 10, 20, 30)},
        {"2013", AtPlusOne(2013, 6, 15, 0, 0, 0)},
        {"86400", 86400},
        {"March 8, 2013 12:30 pm", AtPlusOne(2013, 3, 8, 12, 30, 0)},
        {"8 March 2013 +2 days", AtPlusOne(2013, 3, 10, 0, 0, 0)},
    };
    for (auto const& c : cases) {
        DateTranslator translator(c.text);
        EXPECT_TRUE(translator.IsValid()) << c.text;
        // The exact instant is compared because STime's own == lets times up to a minute apart
        // pass as equal.
        EXPECT_EQ(translator.GetTime().Instant(), c.expected) << c.text;
    }
}

// Days are counted on the calendar, so the time of day survives a change to summer time.
TEST_F(DateTranslatorTest, RelativeDaysKeepTheTimeOfDayAcrossSummerTime) {
    TimeSettings::SetTimeZone("Europe/Berlin");
    // The clock is pinned again after the zone is changed, to the day before Berlin goes over to
    // summer time.
    TimeSettings::PinNow(UtcSeconds(2013, 3, 30, 11, 0, 0));  // 12:00 in winter time
    // Noon on 31 March is 10:00 UTC, only 23 hours after the pinned noon. Adding 86400 seconds
    // would give 11:00 UTC, which is 13:00 on the wall.
    EXPECT_EQ(STime::For("tomorrow").Instant(), UtcSeconds(2013, 3, 31, 10, 0, 0));
    EXPECT_EQ(STime::For("today +1 day").Instant(), UtcSeconds(2013, 3, 31, 10, 0, 0));
    // Hours too are added to the wall clock, not to the elapsed time.
    EXPECT_EQ(STime::For("today +24 hours").Instant(), UtcSeconds(2013, 3, 31, 10, 0, 0));
}

// GetTime() gives the never date both for text that says never and for text that cannot be read,
// so IsValid() is what tells the two apart. "0" belongs to the first kind.
TEST_F(DateTranslatorTest, NeverAndUnrecognisedText) {
    for (auto text : {"never", "Never later", "0"}) {
        DateTranslator translator(text);
        EXPECT_TRUE(translator.IsValid()) << text;
        EXPECT_TRUE(translator.GetTime().IsNever()) << text;
    }
    for (auto text : {"banana", "13/8", "Smarch 8"}) {
        DateTranslator translator(text);
        EXPECT_FALSE(translator.IsValid()) << text;
        EXPECT_TRUE(translator.GetTime().IsNever()) << text;
        // The two entry points differ on unreadable text: DateTranslator::For falls back to the
        // present, while STime::For answers never. Swapping one for the other changes what a
        // caller gets for "banana".
        EXPECT_EQ(DateTranslator::For(text).Instant(), kNow) << text;
        EXPECT_TRUE(STime::For(text).IsNever()) << text;
    }
}

// Each step is called directly, so a case shows what that step makes of the text whichever step a
// whole translation would use. The steps fill in missing parts differently: "3/8" takes the pinned
// year 2013, but "March 8" takes 2000. "3/2013" and "May 2013" start on the first of the month,
// and "14 05" without a colon is not taken as a time of day.
TEST_F(DateTranslatorTest, LaterStepsByThemselves) {
    struct Case {
        const char* text;
        // A pointer to a const member function lets one table drive several steps; an empty
        // optional is how a step refuses a text.
        std::optional<STime> (DateTranslator::*step)() const;
        std::optional<double> expected;
    };
    const Case cases[] = {
        {"0", &DateTranslator::NumericDate, STime::Never().Instant()},
        {"2013", &DateTranslator::NumericDate, AtPlusOne(2013, 6, 15, 0, 0, 0)},
        {"86400", &DateTranslator::NumericDate, 86400},
        {"3/8/13", &DateTranslator::AmericanDate, AtPlusOne(2013, 3, 8, 0, 0, 0)},
        {"3/8/13 14:05", &DateTranslator::AmericanDate, AtPlusOne(2013, 3, 8, 14, 5, 0)},
        {"3/8/13 14:05:06", &DateTranslator::AmericanDate, AtPlusOne(2013, 3, 8, 14, 5, 6)},
        {"3/2013", &DateTranslator::AmericanDate, AtPlusOne(2013, 3, 1, 0, 0, 0)},
        {"3/8", &DateTranslator::AmericanDate, AtPlusOne(2013, 3, 8, 0, 0, 0)},
        {"3/8/99", &DateTranslator::AmericanDate, AtPlusOne(1999, 3, 8, 0, 0, 0)},
        {"13/8/2013", &DateTranslator::AmericanDate, std::nullopt},
        {"March 8, 2013 12:30 pm", &DateTranslator::MonthDayYear, AtPlusOne(2013, 3, 8, 12, 30, 0)},
        {"Mar 8 2013 1:30 pm", &DateTranslator::MonthDayYear, AtPlusOne(2013, 3, 8, 13, 30, 0)},
        {"May 2013", &DateTranslator::MonthDayYear, AtPlusOne(2013, 5, 1, 0, 0, 0)},
        {"March 8", &DateTranslator::MonthDayYear, AtPlusOne(2000, 3, 8, 0, 0, 0)},
        {"Smarch 8, 2013", &DateTranslator::MonthDayYear, std::nullopt},
        {"8 March 2013 12:30 am", &DateTranslator::DayMonthYear, AtPlusOne(2013, 3, 8, 0, 30, 0)},
        {"8 March", &DateTranslator::DayMonthYear, AtPlusOne(2000, 3, 8, 0, 0, 0)},
        {"8 March 2013 +2 days", &DateTranslator::DayMonthYear, AtPlusOne(2013, 3, 10, 0, 0, 0)},
        {"8 March 2013 14 05", &DateTranslator::DayMonthYear, AtPlusOne(2013, 3, 8, 0, 0, 0)},
        {"32 March 2013", &DateTranslator::DayMonthYear, std::nullopt},
    };
    for (auto const& c : cases) {
        DateTranslator translator(c.text);
        auto result = (translator.*c.step)();
        // This must be an ASSERT: a result where none was expected would otherwise go on to
        // dereference the empty expectation below.
        ASSERT_EQ(result.has_value(), c.expected.has_value()) << c.text;
        if (result) {
            EXPECT_EQ(result->Instant(), *c.expected) << c.text;
        }
    }
}

// A zone designator names the instant: text written in one zone reads the same in another.
TEST_F(DateTranslatorTest, ZoneDesignatorsAreHonoured) {
    struct Case {
        const char* text;
        double expected;
    };
    const Case cases[] = {
        {"2013-03-05T09:05:03+05:30", UtcSeconds(2013, 3, 5, 3, 35, 3)},
        {"2013-03-05T09:05:03.250+05:30", UtcSeconds(2013, 3, 5, 3, 35, 3)},
        {"2013-03-05T09:05:03 -0330", UtcSeconds(2013, 3, 5, 12, 35, 3)},
        {"2013-03-05T23:30Z", UtcSeconds(2013, 3, 5, 23, 30, 0)},
        {"2013-03-05T09:05:03", AtPlusOne(2013, 3, 5, 9, 5, 3)},
        {"5 Mar 2013 09:05:03 +0530", UtcSeconds(2013, 3, 5, 3, 35, 3)},
        {"5 Mar 2013 09:05:03 GMT", UtcSeconds(2013, 3, 5, 9, 5, 3)},
        {"8 March 2013 10:00 +01:00", AtPlusOne(2013, 3, 8, 10, 0, 0)},
        {"8 March 2013 10:00 -01:00", AtPlusOne(2013, 3, 8, 12, 0, 0)},
        {"Mar 5 2013 9:05 pm -0500", UtcSeconds(2013, 3, 6, 2, 5, 0)},
        {"3/5/2013 09:05 +05:30", UtcSeconds(2013, 3, 5, 3, 35, 0)},
        // Without a time of day a signed number is still an offset in days.
        {"8 March 2013 +02", AtPlusOne(2013, 3, 10, 0, 0, 0)},
        {"8 March 2013 10:00 +2 days", AtPlusOne(2013, 3, 10, 10, 0, 0)},
    };
    for (auto const& c : cases) EXPECT_EQ(STime::For(c.text).Instant(), c.expected) << c.text;
}

// Stored dates with a designator are counted out; the figures come from another calendar
// library. Days past a month's end roll on, as the lenient calendar rolls them, and years
// before the Gregorian reform stay the calendar's (Julian) own.
TEST_F(DateTranslatorTest, DesignatedInstantsAcrossTheCalendar) {
    struct Case {
        const char* text;
        double expected;
    };
    const Case cases[] = {
        {"2024-02-29T12:00:00Z", 1709208000},       {"2100-03-01T00:00:00+01:00", 4107538800},
        {"2013-02-31T00:00Z", 1362268800},          {"1583-01-01T00:00:00Z", -12212553600},
        {"9999-12-31T23:59:59Z", 253402300799},     {"2013-03-05T24:00Z", 1362528000},
        {"1500-03-01T00:00Z", -14825808000},        {"2000-01-01T00:00:00-12:00", 946728000},
        {"1969-12-31T23:59:59+00:00", -1},
    };
    for (auto const& c : cases) EXPECT_EQ(STime::For(c.text).Instant(), c.expected) << c.text;
}

// The day is checked only against a fixed range, not against the length of the month: 32 is
// refused here, while 31 February is accepted and rolls over.
TEST_F(DateTranslatorTest, IsoNeedsADashedMonthAndAPlausibleDay) {
    for (auto text : {"2013/03/08", "2013-13-08", "2013-03-32", "20", "x013-03-08"})
        EXPECT_FALSE(DateTranslator(text).ISO8601().has_value()) << text;
}

// Answers from a map whatever note it is given, and gives an empty string for an attribute it does
// not hold.
class FakeNotes : public NoteAttributeReader {
public:
    explicit FakeNotes(std::map<std::string, std::string> values) : values_(std::move(values)) {}
    std::string GetString(Node*, std::string const& attribute) const override {
        auto found = values_.find(attribute);
        return found == values_.end() ? std::string() : found->second;
    }

private:
    std::map<std::string, std::string> values_;
};

// "$Due" holds "$StartDate + 1 day". Its text is translated without the note, so the inner name is
// not looked up again and the result is now plus one day, 6 March at 10:20:30, rather than 2
// April. This also means that attributes referring to each other cannot recurse without end.
TEST_F(DateTranslatorTest, AttributeReferencesReadTheNoteOnce) {
    NoteAttributeReader::Install(std::make_shared<FakeNotes>(std::map<std::string, std::string>{
        {"StartDate", "2013-04-01"}, {"Due", "$StartDate + 1 day"}, {"Empty", ""}, {"Text", "banana"}}));
    int placeholder = 0;
    // The address only has to be non-null: FakeNotes ignores the node, and there is no real Node
    // behind it to read.
    Node* note = reinterpret_cast<Node*>(&placeholder);
    EXPECT_EQ(STime::For("$StartDate", note).Instant(), AtPlusOne(2013, 4, 1, 0, 0, 0));
    EXPECT_EQ(STime::For("$StartDate + 1 week", note).Instant(), AtPlusOne(2013, 4, 8, 0, 0, 0));
    EXPECT_EQ(STime::For("$StartDate 9:15", note).Instant(), AtPlusOne(2013, 4, 1, 9, 15, 0));
    // The inner reference is read without the note, so it counts from now.
    EXPECT_EQ(STime::For("$Due", note).Instant(), AtPlusOne(2013, 3, 6, 10, 20, 30));
    EXPECT_TRUE(STime::For("$Text", note).IsNever());
    // With no note passed, the reference counts from now even though a reader is installed.
    EXPECT_EQ(STime::For("$StartDate").Instant(), kNow);
}

TEST_F(DateTranslatorTest, IsoResultsAreCachedUnderTheWholeText) {
    auto& utilities = DateFormatterUtilities::Get();
    // This needs a cache with no entry left from earlier tests, some of which translate the same
    // text.
    EXPECT_FALSE(utilities.IsCached("2013-03-08"));
    STime first = STime::For("2013-03-08");
    EXPECT_TRUE(utilities.IsCached("2013-03-08"));
    // A planted entry shows that the next translation is answered from the cache.
    utilities.AddToCache("2013-03-08", STime(1000.0));
    EXPECT_EQ(STime::For("2013-03-08").Instant(), 1000);
    // The time handed out earlier keeps its value when the cache entry is replaced.
    EXPECT_NE(first.Instant(), 1000);
}

// The name functions do not count alike. LongWeekday takes 1 for Monday to 7 for Sunday, MonthName
// counts from 0 and wraps, so 13 becomes 1 and gives "Feb", and GetMonth returns 1 to 12. The code
// "0" goes back to the empty region and English names.
TEST_F(DateTranslatorTest, RegionCodeChangesNamesAndEmptiesTheCache) {
    // Fills the cache, so that the later check can show that the region change emptied it.
    STime::For("2013-03-08");
    EXPECT_EQ(DateTranslator::LongWeekday(2), "Tuesday");
    EXPECT_EQ(DateTranslator::LongWeekday(7), "Sunday");
    EXPECT_EQ(DateTranslator::MonthName(13), "Feb");
    DateTranslator::SetRegionCode("de_DE");
    EXPECT_EQ(STime::GetRegionCode(), "de_DE");
    EXPECT_STREQ(DateTranslator::CurrentLocale().getName(), "de_DE");
    EXPECT_FALSE(DateFormatterUtilities::Get().IsCached("2013-03-08"));
    EXPECT_EQ(DateTranslator::LongWeekday(2), "Dienstag");
    EXPECT_EQ(DateTranslator::GetMonth("März"), 3);
    EXPECT_EQ(STime(3L, 5L, 2013L, 9L, 5L, 3L).LongDateString(), "5. März 2013");
    EXPECT_EQ(STime(3L, 5L, 2013L, 9L, 5L, 3L).AsExportString("MM W"), "März Dienstag");
    EXPECT_EQ(STime::For("Dienstag").Instant(), AtPlusOne(2013, 3, 12, 10, 20, 30));
    DateTranslator::SetRegionCode("0");
    EXPECT_EQ(STime::GetRegionCode(), "");
    EXPECT_EQ(DateTranslator::LongWeekday(2), "Tuesday");
}

// Translations and calendar work from several threads while the region changes underneath:
// each gives the answer it gives alone.
TEST_F(DateTranslatorTest, ThreadsShareTheQueuesSafely) {
    std::atomic<int> wrong{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        // The thread number is captured by value because the loop goes on changing t while the
        // thread runs; the counter is shared by reference and is therefore atomic.
        threads.emplace_back([&, t] {
            for (int i = 0; i < 50; ++i) {
                std::string text =
                    "2013-03-" + std::to_string(10 + t) + "T" + std::to_string(i % 24) + ":05:00+05:30";
                // The text is written at +05:30, so 19800 seconds (5.5 hours) come off the figure
                // reckoned as UTC.
                double expected = UtcSeconds(2013, 3, 10 + t, i % 24, 5, 0) - 19800;
                STime time = STime::For(text);
                if (time.Instant() != expected) ++wrong;
                // A day is exactly 86400 seconds here because the fixed zone GMT+01:00 has no
                // summer time.
                if (time.Add("+1 day").Instant() != expected + 86400) ++wrong;
                // Only the day is compared, since "tomorrow" keeps the pinned time of day and
                // STime(3, 6, 2013) is midnight.
                if (!STime::For("tomorrow").SameDayAs(STime(3, 6, 2013))) ++wrong;
            }
        });
    }
    // The region flips while the others translate. Each change can empty the cache and swap the
    // names, so the workers use texts that read the same under both regions.
    std::thread regions([] {
        for (int i = 0; i < 20; ++i) DateTranslator::SetRegionCode(i % 2 ? "de_DE" : "0");
    });
    // All threads are joined before the count is read, and a std::thread destroyed while still
    // joinable would end the program.
    for (auto& thread : threads) thread.join();
    regions.join();
    EXPECT_EQ(wrong, 0);
}

// Two-digit years split at 40: 39 becomes 2039 and 40 becomes 1940, while 100 is left as it is.
// Month names and units are matched by case, so "sep" gives 0, meaning no month, and "+3 Months"
// is not a modifier.
TEST_F(DateTranslatorTest, NamesAndHelpers) {
    EXPECT_EQ(DateTranslator::Weekday(5), "Fri");
    EXPECT_EQ(DateTranslator::ShortWeekday(3), "W");
    EXPECT_EQ(DateTranslator::LongMonthName(11), "December");
    EXPECT_EQ(DateTranslator::GetMonth("Sep"), 9);
    EXPECT_EQ(DateTranslator::GetMonth("September"), 9);
    EXPECT_EQ(DateTranslator::GetMonth("sep"), 0);
    EXPECT_EQ(DateTranslator::FixYear(39), 2039);
    EXPECT_EQ(DateTranslator::FixYear(40), 1940);
    EXPECT_EQ(DateTranslator::FixYear(100), 100);
    EXPECT_TRUE(DateTranslator::IsTimeModifier("+3 months"));
    EXPECT_FALSE(DateTranslator::IsTimeModifier("+3 Months"));
}

}  // namespace
}  // namespace weft::test
