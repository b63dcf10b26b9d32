/*
 * Evaluates date functions along two paths: Value gives text, while GetDate hands an exact STime
 * to an enclosing function, so nested calls do not lose precision through the short text form.
 * Both paths use the same helpers, which keeps their answers in step. The component classes supply
 * Get and Set, and the interval classes supply Interval, to a shared evaluation in their base.
 * Arguments form a linked chain, walked from the head with GetNextArgument.
 */
#include "language/nodes/DateFunctions.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <locale>
#include <sstream>

#include "model/attributes/AttributeType.h"
#include "model/values/NumberText.h"
#include "model/values/WholeNumber.h"

namespace weft {

namespace {

using T = AttributeType;

// The leading integer of a text as a stream reads an int: 0 when there is none.
int LeadingInt(std::string const& text) {
    long long const n = NumberText::LeadingLong(text);
    // Clamped before narrowing, so 3000000000 becomes 2147483647 and does not wrap to a negative
    // number.
    return static_cast<int>(
        std::clamp<long long>(n, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

int IntegerOf(AAValue* argument, Node const* note, MatchList& matches) {
    return argument != nullptr ? LeadingInt(argument->Value(note, matches)) : 0;
}

int NumOf(AAValue* argument, Node const* note, MatchList& matches) {
    return argument != nullptr ? argument->GetNum(note, matches) : 0;
}

// Accepts null, so a chain can be walked past its end without a test at each step.
AAValue* Next(AAValue* argument) {
    return argument != nullptr ? argument->GetNextArgument() : nullptr;
}

// A new date at midnight from these components, then at the hour and minute of the original.
STime Rebuilt(STime const& original, int month, int day, int year) {
    return STime(month, day, year).SetTime(original.Hour(), original.Minute());
}

// "14:30": an integer, any one character and an integer; what cannot be read counts as 0.
void ReadClock(std::string const& text, int& hour, int& minute) {
    std::istringstream in(text);
    // The classic locale keeps the user's digit grouping out of the parsing.
    in.imbue(std::locale::classic());
    char separator = 0;
    // Both start at 0 because a failed read stops the ones after it: "9" gives 9 and 0, and "noon"
    // gives 0 and 0.
    hour = 0;
    minute = 0;
    in >> hour >> separator >> minute;
}

// The difference in one calendar unit; a span the calendar cannot count in that unit is
// counted from the seconds between the two instants instead.
long CalendarDifference(STime const& from, STime const& to, unsigned unit, long DateComponents::*field,
                        double secondsPerUnit) {
    // The member pointer selects the field that matches the requested unit, so unit and field must
    // be passed as a pair.
    long const counted = STime::GetComponents(unit, from, to).*field;
    if (counted != DateComponents::Undefined) return counted;
    // With 86400 seconds per unit, a span of 129600 seconds is 1.5 units and counts as 1.
    return WholeNumber<long>(to.SecondsSince(from) / secondsPerUnit);
}

}  // namespace

std::string AADate::Value(Node const* note, MatchList& matches) {
    if (GetArgument() == nullptr) return kFalse;
    return GetDate(note, matches).AsString();
}

STime AADate::GetDate(Node const* note, MatchList& matches) {
    AAValue* year = GetArgument();
    if (year == nullptr) return AAValue::GetDate(note, matches);
    // The argument's date is passed on directly, without a detour through text that would drop its
    // seconds.
    if (SingleArgument()) return year->GetDate(note, matches);
    AAValue* month = year->GetNextArgument();
    AAValue* day = Next(month);
    // The arguments come as year, month, day but the constructor takes month, day, year:
    // date(2024, 3, 15) becomes STime(3, 15, 2024). A missing month or day is passed as 0.
    STime date(NumOf(month, note, matches), NumOf(day, note, matches), year->GetNum(note, matches));
    // A date built without an hour argument keeps the time the constructor gave it. With an hour
    // but no minute, the minute is 0.
    if (AAValue* hour = Next(day)) {
        date = date.SetTime(hour->GetNum(note, matches), NumOf(hour->GetNextArgument(), note, matches));
    }
    return date;
}

int AADate::ResultType(Node const*, MatchList&) const {
    return T::kDate;
}

std::string AAList::Value(Node const* note, MatchList& matches) {
    std::string joined;
    for (AAValue* item = GetArgument(); item != nullptr; item = item->GetNextArgument()) {
        // The test looks at the text gathered so far, not at the item: "", "a", "", "b" gives
        // "a;;b".
        if (!joined.empty()) joined += ';';
        joined += item->Value(note, matches);
    }
    return joined;
}

int AAList::ResultType(Node const*, MatchList&) const {
    return T::kList;
}

std::string AADateComponent::Value(Node const* note, MatchList& matches) {
    AAValue* dateArgument = GetArgument();
    if (dateArgument == nullptr) return kFalse;
    STime const date = dateArgument->GetDate(note, matches);
    AAValue* replacement = dateArgument->GetNextArgument();
    // The null date reads as 0 for every component, without asking Get.
    if (replacement == nullptr) return std::to_string(date.IsNever() ? 0 : Get(date));
    // Only the day refuses the null date; the other components go on to Set.
    if (date.IsNever() && !SetsNullDate()) return kFalse;
    return Set(date, IntegerOf(replacement, note, matches)).AsString();
}

STime AADateComponent::GetDate(Node const* note, MatchList& matches) {
    AAValue* dateArgument = GetArgument();
    // Without a replacement there is no changed date to return, so the base class's reading
    // applies.
    if (dateArgument == nullptr || SingleArgument()) return AAValue::GetDate(note, matches);
    STime const date = dateArgument->GetDate(note, matches);
    // The date counterpart of the empty text that Value gives in this case.
    if (date.IsNever() && !SetsNullDate()) return STime::Never();
    return Set(date, IntegerOf(dateArgument->GetNextArgument(), note, matches));
}

int AADateComponent::ResultType(Node const*, MatchList&) const {
    // The type follows the argument count, as Value does: a component read is a number, a
    // component replaced is a date.
    return SingleArgument() ? T::kNumber : T::kDate;
}

int AADay::Get(STime const& date) const {
    return date.Day();
}

STime AADay::Set(STime const& date, int n) const {
    return Rebuilt(date, date.Month(), n, date.Year());
}

int AAMonth::Get(STime const& date) const {
    return date.Month();
}

STime AAMonth::Set(STime const& date, int n) const {
    // The day is kept as it is, so month 2 on 31 January asks the calendar for day 31 of month 2.
    return Rebuilt(date, n, date.Day(), date.Year());
}

int AAYear::Get(STime const& date) const {
    return date.Year();
}

STime AAYear::Set(STime const& date, int n) const {
    return Rebuilt(date, date.Month(), date.Day(), n);
}

STime AAHour::Set(STime const& date, int n) const {
    return date.ForHour(n);
}

STime AAMinute::Set(STime const& date, int n) const {
    return date.ForMinute(n);
}

STime AASecond::Set(STime const& date, int n) const {
    return date.ForSecond(n);
}

// Adding 5 modulo 7 and then 1 rotates the week: Sunday goes from 1 to 7, Monday from 2 to 1 and
// Saturday from 7 to 6. The answer 0 lies outside that range, so it can stand for a missing or
// null date.
std::string AAWeekday::Value(Node const* note, MatchList& matches) {
    AAValue* dateArgument = GetArgument();
    if (dateArgument == nullptr) return "0";
    STime const date = dateArgument->GetDate(note, matches);
    if (date.IsNever()) return "0";
    // The calendar counts from Sunday (1); Monday is the first day of the week here.
    return std::to_string((date.DayOfWeek() + 5) % 7 + 1);
}

int AAWeekday::ResultType(Node const*, MatchList&) const {
    return T::kNumber;
}

std::string AATime::Value(Node const* note, MatchList& matches) {
    AAValue* dateArgument = GetArgument();
    if (dateArgument == nullptr) return kFalse;
    STime const date = dateArgument->GetDate(note, matches);
    AAValue* hourArgument = dateArgument->GetNextArgument();
    if (hourArgument == nullptr) {
        char clock[32];
        // The minute is padded to two digits but the hour is not, which gives "9:05".
        std::snprintf(clock, sizeof clock, "%d:%02d", date.Hour(), date.Minute());
        return clock;
    }
    return Reset(date, hourArgument, note, matches).AsString();
}

STime AATime::GetDate(Node const* note, MatchList& matches) {
    AAValue* dateArgument = GetArgument();
    AAValue* hourArgument = Next(dateArgument);
    // Next accepts null, so this covers both no argument and a date alone; past it, dateArgument
    // cannot be null.
    if (hourArgument == nullptr) return AAValue::GetDate(note, matches);
    return Reset(dateArgument->GetDate(note, matches), hourArgument, note, matches);
}

STime AATime::Reset(STime const& date, AAValue* hourArgument, Node const* note, MatchList& matches) {
    int hour = 0;
    int minute = 0;
    // A third argument decides how the second is read. With it, each is taken as a leading
    // integer, so "14:30" followed by 15 means 14:15. Without it, the second is read as a clock
    // text, so a plain 14 means 14:00.
    if (AAValue* minuteArgument = hourArgument->GetNextArgument()) {
        hour = IntegerOf(hourArgument, note, matches);
        minute = IntegerOf(minuteArgument, note, matches);
    } else {
        ReadClock(hourArgument->Value(note, matches), hour, minute);
    }
    return date.SetTime(hour, minute);
}

std::string AADays::Value(Node const* note, MatchList& matches) {
    AAValue* fromArgument = GetArgument();
    AAValue* toArgument = Next(fromArgument);
    // A missing second argument implies every case with fewer than two, so fromArgument is not
    // null below.
    if (toArgument == nullptr) return kFalse;
    STime const from = fromArgument->GetDate(note, matches);
    // Interval is virtual: the sibling classes change the unit and reuse the argument handling
    // here.
    return std::to_string(Interval(from, toArgument->GetDate(note, matches)));
}

long AADays::Interval(STime const& from, STime const& to) const {
    return CalendarDifference(from, to, DayUnit, &DateComponents::day, 86400);
}

long AAMinutes::Interval(STime const& from, STime const& to) const {
    return CalendarDifference(from, to, MinuteUnit, &DateComponents::minute, 60);
}

long AAHours::Interval(STime const& from, STime const& to) const {
    return CalendarDifference(from, to, HourUnit, &DateComponents::hour, 3600);
}

long AAYears::Interval(STime const& from, STime const& to) const {
    // The fallback uses the mean Gregorian year of 365.2425 days, or 31556952 seconds.
    return CalendarDifference(from, to, YearUnit, &DateComponents::year, 365.2425 * 86400);
}

long AAMonths::Interval(STime const& from, STime const& to) const {
    // A twelfth of the mean year, 2629746 seconds, stands in for months of unequal length.
    return CalendarDifference(from, to, MonthUnit, &DateComponents::month, 365.2425 * 86400 / 12);
}

long AASeconds::Interval(STime const& from, STime const& to) const {
    // Seconds have a fixed length, so no calendar count is tried first.
    return WholeNumber<long>(to.SecondsSince(from));
}

}  // namespace weft
