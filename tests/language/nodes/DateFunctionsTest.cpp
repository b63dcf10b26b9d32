#include <gtest/gtest.h>

#include "tests/language/nodes/PinnedExpressions.h"

namespace weft {
namespace {

// Short forms in the pinned locale: "12/25/15, 2:30 PM".
class DateFunctions : public test::PinnedExpressions {
protected:
    DateFunctions() {
        note->Set("StartDate", "2015-12-25T14:30:45+01:00");  // a Friday
        note->Set("EndDate", "2015-12-27T13:30:00+01:00");    // 47 hours later, a Sunday
    }
};

TEST_F(DateFunctions, DateBuildsFromComponentsOrNormalisesText) {
    ExpectAll({
        {"date(2015,12,25,14,30)", "12/25/15, 2:30 PM"},
        {"date(2015,12,25)", "12/25/15, 12:00 AM"},
        {"date(2015,12,25,14)", "12/25/15, 2:00 PM"},
        {"date(2015,12)", "11/30/15, 12:00 AM"},  // day 0 is the last of the month before
        {"date(2015,13,1)", "1/1/16, 12:00 AM"},  // the calendar carries what overflows
        {"date(\"2015-12-25T14:30:00+01:00\")", "12/25/15, 2:30 PM"},
        {"date($StartDate)", "12/25/15, 2:30 PM"},
        {"date(never)", "never"},
        {"date()", "never"},
    });
}

TEST_F(DateFunctions, ListJoinsTextsKeepingLaterEmptyItems) {
    ExpectAll({
        {"list(a,\"\",c)", "a;;c"},
        {"list(\"\",b)", "b"},
        {"list(a)", "a"},
        {"list(1+2,$Name)", "3;Arch"},
    });
}

TEST_F(DateFunctions, ComponentsAreReadWithOneArgument) {
    ExpectAll({
        {"day($StartDate)", "25"},
        {"month($StartDate)", "12"},
        {"year($StartDate)", "2015"},
        {"hour($StartDate)", "14"},
        {"minute($StartDate)", "30"},
        {"second($StartDate)", "45"},
        {"$StartDate.day", "25"},
        {"$StartDate.year", "2015"},
        {"$StartDate.weekday", "5"},
        {"$EndDate.weekday", "7"},
        {"\"2015-12-28T10:00:00+01:00\".weekday", "1"},
        {"day(never)", "0"},
        {"month(never)", "0"},
        {"year(never)", "0"},
        {"hour(never)", "0"},
        {"never.weekday", "0"},
    });
}

TEST_F(DateFunctions, ComponentsAreReplacedWithTwoArguments) {
    ExpectAll({
        // Day, month and year keep the hour and minute.
        {"day($StartDate, 3)", "12/3/15, 2:30 PM"},
        {"month($StartDate, 2)", "2/25/15, 2:30 PM"},
        {"year($StartDate, 2020)", "12/25/20, 2:30 PM"},
        // Nothing is clamped: 31 November is 1 December.
        {"day(\"2015-11-15T10:20:00+01:00\", 31)", "12/1/15, 10:20 AM"},
        {"day(never, 3)", ""},
        // Month and year work from the null date's own components.
        {"month(never, 3)", "3/3/01, 12:00 AM"},
        // Hour, minute and second keep every other component.
        {"hour($StartDate, 9)", "12/25/15, 9:30 AM"},
        {"hour($StartDate, 24)", "12/26/15, 12:30 AM"},
        {"minute($StartDate, 5)", "12/25/15, 2:05 PM"},
        {"minute($StartDate, -1)", "12/25/15, 1:59 PM"},
        {"second($StartDate, 75)", "12/25/15, 2:31 PM"},
        {"day($StartDate, abc)", "11/30/15, 2:30 PM"},
    });
}

TEST_F(DateFunctions, ResultTypeDependsOnTheArgumentCount) {
    // A number compares as a number (1 for true), a date as a date.
    ExpectAll({
        {"day($StartDate) > 9", "1"},
        {"day($StartDate, 26) > $StartDate", "true"},
    });
}

TEST_F(DateFunctions, DatesPassedToAnotherFunctionKeepYearAndSeconds) {
    // The short text has a two-digit year and no seconds; the next function must not read it.
    ExpectAll({
        {"year(date(9000,1,1))", "9000"},
        {"date(9000,1,1).year", "9000"},
        {"year(date(date(1850,6,1)))", "1850"},
        {"(date(9000,1,1)).year", "9000"},
        {"year(year($StartDate, 1850))", "1850"},
        {"year(day(date(9000,1,1), 5))", "9000"},
        {"second(hour($StartDate, 9))", "45"},
        {"second(second($StartDate, 50))", "50"},
        {"year(time(date(9000,1,1), 14, 5))", "9000"},
        {"years(date(1900,1,1), date(9000,1,1))", "7100"},
        {"seconds($StartDate, minute($StartDate, 31))", "60"},
        {"date(9000,1,1) > date(2000,1,1)", "true"},
        {"day(never, 3).year", "0"},
    });
}

TEST_F(DateFunctions, TimeReadsOrSetsTheTimeOfDay) {
    ExpectAll({
        {"time(\"2015-12-25T09:05:00+01:00\")", "9:05"},
        {"time($StartDate)", "14:30"},
        {"time(never)", "0:00"},
        {"time($StartDate, \"9:15\")", "12/25/15, 9:15 AM"},
        {"time(\"2015-12-25T09:05:00+01:00\", \"14:30\")", "12/25/15, 2:30 PM"},
        {"time(\"2015-12-25T09:05:00+01:00\", 14, 5)", "12/25/15, 2:05 PM"},
        // What cannot be read counts as 0.
        {"time($StartDate, \"noon\")", "12/25/15, 12:00 AM"},
        {"time($StartDate, \"16\")", "12/25/15, 4:00 PM"},
        {"time($StartDate, x, 20)", "12/25/15, 12:20 AM"},
    });
}

TEST_F(DateFunctions, IntervalsCountWholeUnitsTowardZero) {
    ExpectAll({
        {"days($StartDate, $EndDate)", "1"},
        {"days($EndDate, $StartDate)", "-1"},
        {"hours($StartDate, $EndDate)", "46"},
        {"minutes($StartDate, $EndDate)", "2819"},
        {"seconds($StartDate, $EndDate)", "169155"},
        {"seconds($EndDate, $StartDate)", "-169155"},
        {"months(\"2026-01-01T00:00:00+01:00\", \"2026-01-31T00:00:00+01:00\")", "0"},
        {"months(\"2026-01-31T00:00:00+01:00\", \"2026-03-01T00:00:00+01:00\")", "1"},
        {"years(\"2016-02-29T00:00:00+01:00\", \"2020-02-28T00:00:00+01:00\")", "3"},
        {"days(today, tomorrow)", "1"},
        // More minutes than the calendar counts in one go.
        {"minutes(\"1000-01-01T00:00:00+01:00\", \"9000-01-01T00:00:00+01:00\")", "4207586400"},
        {"days($StartDate)", ""},
        {"years()", ""},
    });
}

}  // namespace
}  // namespace weft
