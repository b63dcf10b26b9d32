/*
 * Keeps an instant as seconds since 1970 and answers questions about it in local calendar fields.
 * Most changes follow one path: take the instant apart into fields, alter one, and build a new
 * instant with a lenient calendar that carries overflow. GregorianFields takes dates apart by
 * plain arithmetic where it can, and the calling thread's ICU calendar does the rest. Never is an
 * ordinary number far in the past, so methods that need to treat it apart test for it. Text goes
 * out through locale formatters, fixed standard forms or an export pattern, and comes in through
 * DateTranslator.
 */
#include "foundation/time/STime.h"

#include <unicode/dtptngen.h>
#include <unicode/smpdtfmt.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "foundation/text/Parser.h"
#include "foundation/time/DateFormatterUtilities.h"
#include "foundation/time/DateScanner.h"
#include "foundation/time/DateTranslator.h"
#include "foundation/time/TimeSettings.h"

namespace weft {

// Fixed English names for RFC822DateString, whatever the locale; the day list begins with Sunday.
const char* const STime::kRFC822Months[12] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                              "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
const char* const STime::kRFC822Days[7] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};

namespace {

// 1 January of year 1, long before any real date.
constexpr double kNever = -62135596800.0;

// Ties a bit of the unit mask to ICU's field and to our own member, so that one loop can take
// apart, build or subtract.
struct UnitField {
    unsigned unit;
    UCalendarDateFields field;
    long DateComponents::*member;
};

// Largest first, the order in which differences are counted.
constexpr UnitField kUnitFields[] = {
    {EraUnit, UCAL_ERA, &DateComponents::era},           {YearUnit, UCAL_YEAR, &DateComponents::year},
    {MonthUnit, UCAL_MONTH, &DateComponents::month},     {DayUnit, UCAL_DATE, &DateComponents::day},
    {HourUnit, UCAL_HOUR_OF_DAY, &DateComponents::hour}, {MinuteUnit, UCAL_MINUTE, &DateComponents::minute},
    {SecondUnit, UCAL_SECOND, &DateComponents::second},
};

int32_t Clamped(long value) {
    constexpr long kLimit = 1L << 30;
    // ICU takes 32-bit fields, and a long may be wider.
    return static_cast<int32_t>(std::clamp(value, -kLimit, kLimit));
}

// Civil days since 1970-01-01 in the proleptic Gregorian calendar.
void CivilFromDays(std::int64_t days, long& year, long& month, long& day) {
    // Moves day 0 to 1 March of year 0, so that the leap day falls at the end of a counted year.
    days += 719468;
    // Shifted before dividing so that days before that point round down and dayOfEra stays in 0 to
    // 146096.
    std::int64_t const era = (days >= 0 ? days : days - 146096) / 146097;
    auto const dayOfEra = static_cast<unsigned>(days - era * 146097);
    // Takes out the leap days passed so far, so that division by 365 gives whole years. Day 0 has
    // dayOfEra 135080 and (135080 - 92 + 3) / 365 = 369.
    unsigned const yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    unsigned const dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    // Month 0 is March. For day 0, dayOfYear is 306, which gives month 10, that is January, and
    // day 1.
    unsigned const shiftedMonth = (5 * dayOfYear + 2) / 153;
    day = static_cast<long>(dayOfYear - (153 * shiftedMonth + 2) / 5 + 1);
    month = static_cast<long>(shiftedMonth < 10 ? shiftedMonth + 3 : shiftedMonth - 9);
    // January and February close the counted year but belong to the next civil one: 369 + 4 * 400
    // + 1 = 1970.
    year = static_cast<long>(yearOfEra + era * 400 + (month <= 2));
}

// Every field of the instant, as the calling thread's calendar would give them, without the
// calendar's general machinery: dates are taken apart for every value saved. Only for a
// Gregorian calendar and an instant well after its change from the Julian calendar; false
// leaves the work to the calendar.
bool GregorianFields(double instant, DateComponents& fields, int& zoneOffset) {
    constexpr double kOneDay = 86400000.0;
    constexpr double kLatest = 253402300799000.0;  // the last second of the year 9999
    double const millis = instant * 1000.0;
    int32_t raw = 0, daylight = 0;
    // Written as a negated comparison so that a value that is not a number is turned away as well.
    if (!(millis <= kLatest) || !DateFormatterUtilities::Get().GregorianOffsets(millis, raw, daylight))
        return false;
    // With the zone's offset and daylight saving added, plain division gives local fields.
    double const local = millis + raw + daylight;
    // Rounds down, so one second before 1970 at Greenwich is day -1 at 23:59:59 and not a negative
    // time on day 0.
    double const days = std::floor(local / kOneDay);
    auto millisInDay = static_cast<std::int64_t>(local - days * kOneDay);
    auto const day = static_cast<std::int64_t>(days);
    CivilFromDays(day, fields.year, fields.month, fields.day);
    // Era 1 is AD in ICU's Gregorian calendar.
    fields.era = 1;
    fields.hour = static_cast<long>(millisInDay / 3600000);
    fields.minute = static_cast<long>(millisInDay / 60000 % 60);
    fields.second = static_cast<long>(millisInDay / 1000 % 60);
    // Adding 7 lifts a negative remainder: day -1 gives (6 + 4) % 7 + 1 = 4, Wednesday.
    fields.weekday = static_cast<long>(((day % 7 + 7 + 4) % 7) + 1);  // 1 January 1970 was a Thursday
    zoneOffset = (raw + daylight) / 1000;
    return true;
}

// Gives the wanted fields of an instant; the others stay as a new DateComponents has them. The
// arithmetic way finds all fields at once, so the wanted ones are copied out, while the calendar
// is asked for each in turn.
DateComponents TakeApart(icu::Calendar& calendar, double instant, unsigned units) {
    DateComponents components;
    if (int offset = 0; GregorianFields(instant, components, offset)) {
        DateComponents wanted;
        for (auto const& entry : kUnitFields)
            if (units & entry.unit) wanted.*entry.member = components.*entry.member;
        if (units & WeekdayUnit) wanted.weekday = components.weekday;
        return wanted;
    }
    UErrorCode status = U_ZERO_ERROR;
    calendar.setTime(instant * 1000.0, status);
    for (auto const& entry : kUnitFields) {
        if (!(units & entry.unit)) continue;
        long value = calendar.get(entry.field, status);
        // ICU counts months from 0, our fields from 1. Build takes the 1 off again.
        components.*entry.member = entry.field == UCAL_MONTH ? value + 1 : value;
    }
    if (units & WeekdayUnit) components.weekday = calendar.get(UCAL_DAY_OF_WEEK, status);
    // ICU calls do nothing once the status is a failure, so one test at the end covers them all.
    return U_SUCCESS(status) ? components : DateComponents{};
}

// The weekday is not used: the day of the month decides.
double Build(icu::Calendar& calendar, DateComponents const& components) {
    // The calendar is used again and again on its thread; fields left from the last use,
    // milliseconds among them, would leak into this instant.
    calendar.clear();
    // Lets fields run over: day 32 of January becomes 1 February, and hour -1 is 23:00 the day
    // before.
    calendar.setLenient(true);
    for (auto const& entry : kUnitFields) {
        long value = components.*entry.member;
        // An undefined field stays cleared, and the calendar uses its own default for it.
        if (value == DateComponents::Undefined) continue;
        calendar.set(entry.field, Clamped(entry.field == UCAL_MONTH ? value - 1 : value));
    }
    UErrorCode status = U_ZERO_ERROR;
    UDate millis = calendar.getTime(status);
    return U_SUCCESS(status) ? millis / 1000.0 : kNever;
}

// The calendar is the calling thread's own, so questions need neither a lock nor a hop.
template <typename Task>
auto OnCalendar(Task task) {
    auto calendar = DateFormatterUtilities::Get().Calendar();
    // The pointer is null when there is no calendar, so a task has to test it. The local variable
    // holds the calendar while the task runs.
    return task(calendar.get());
}

std::string Utf8(icu::UnicodeString const& text) {
    std::string result;
    return text.toUTF8String(result);
}

// With one of the calling thread's own writing formatters.
std::string Formatted(std::shared_ptr<icu::DateFormat> (DateFormatterUtilities::*which)(), double instant) {
    auto formatter = (DateFormatterUtilities::Get().*which)();
    icu::UnicodeString text;
    // Without a formatter the text stays empty. ICU counts in milliseconds.
    if (formatter) formatter->format(instant * 1000.0, text);
    return Utf8(text);
}

// A formatter made for one call, as the names of weekdays and months are.
std::string WithPattern(icu::UnicodeString const& pattern, double instant) {
    UErrorCode status = U_ZERO_ERROR;
    // Uses the locale of the chosen region, so these names agree with the rest of the text shown.
    icu::SimpleDateFormat formatter(pattern, DateTranslator::CurrentLocale(), status);
    if (U_FAILURE(status)) return {};
    icu::UnicodeString text;
    formatter.format(instant * 1000.0, text);
    return Utf8(text);
}

std::string Printed(const char* format, auto... values) {
    // Longer output is cut at 127 characters, so this is for short pieces of known form.
    char buffer[128];
    std::snprintf(buffer, sizeof buffer, format, values...);
    return buffer;
}

}  // namespace

// A default STime is the current instant as TimeSettings gives it, not Never.
STime::STime() : instant_(TimeSettings::Now()) {}

STime::STime(double secondsSince1970) : instant_(secondsSince1970) {}

// Midnight at the start of the day, in local time. The braces widen the values so that the
// six-field constructor is chosen.
STime::STime(int month, int day, int year) : STime(long{month}, long{day}, long{year}, 0L, 0L, 0L) {}

// Local fields, which need not be in range: month 13 is January of the next year.
STime::STime(long month, long day, long year, long hour, long minute, long second)
    : STime(FromComponents(
          {.year = year, .month = month, .day = day, .hour = hour, .minute = minute, .second = second})) {}

STime STime::Now() {
    return STime();
}

STime STime::FromUnixEpoch(double secondsSince1970) {
    return STime(secondsSince1970);
}

STime STime::Never() {
    return STime(kNever);
}

STime STime::FromComponents(DateComponents const& components) {
    // Without a calendar the result is Never.
    return STime(OnCalendar(
        [&](icu::Calendar* calendar) { return calendar ? Build(*calendar, components) : kNever; }));
}

STime STime::For(std::string const& text, Node* note) {
    // A text that is no date gives Never; CanBeDate tells that apart from the word "never".
    return DateTranslator(text, note).GetTime();
}

bool STime::CanBeDate(std::string const& text) {
    return DateTranslator(text).IsValid();
}

std::string STime::GetRegionCode() {
    return DateTranslator::GetRegionCode();
}

void STime::SetRegionCode(std::string const& code) {
    DateTranslator::SetRegionCode(code);
}

bool STime::IsDate(std::string const& text) {
    if (text.empty()) return false;
    std::string stripped = Parser::TrimQuotes(text);
    // A bare number is not taken for a date here, though CanBeDate accepts it: "2024" gives false.
    // Several points are allowed in this test, so "1.2.2024" counts as a number too.
    bool allNumber = true;
    for (size_t i = 0; i < stripped.size() && allNumber; ++i) {
        char c = stripped[i];
        allNumber = IsBlank(c) || IsDigit(c) || c == '.' || (c == '-' && i == 0);
    }
    return !allNumber && CanBeDate(text);
}

bool STime::operator==(STime const& other) const {
    double difference = instant_ - other.instant_;
    // Instants less than 61 seconds apart are equal. This does not chain: 0 equals 40 and 40
    // equals 80, but 0 does not equal 80, so it cannot serve as the equality of a sorted or hashed
    // key.
    return difference > -61 && difference < 61;
}

double STime::operator-(STime const& other) const {
    // Counts from the other time to this one, so a later left side gives a positive number of
    // whole seconds.
    long seconds = GetComponents(SecondUnit, other, *this).second;
    // A count that could not be made is answered with 100000000, which callers must not take for a
    // real gap.
    return seconds == DateComponents::Undefined ? 100000000.0 : static_cast<double>(seconds);
}

bool STime::IsNever() const {
    // Goes through the tolerant comparison, so an instant within a minute of the mark is Never as
    // well.
    return *this == Never();
}

std::string STime::AsString() const {
    return IsNever() ? never : AsShortString();
}

std::string STime::AsShortString() const {
    return IsNever() ? never : Formatted(&DateFormatterUtilities::ShortFormatter, instant_);
}

std::string STime::TimeString() const {
    return IsNever() ? never : Formatted(&DateFormatterUtilities::TimeFormatter, instant_);
}

std::string STime::ShortDateString() const {
    return IsNever() ? never : Formatted(&DateFormatterUtilities::ShortDateFormatter, instant_);
}

std::string STime::LongDateString() const {
    return IsNever() ? never : Formatted(&DateFormatterUtilities::LongDateFormatter, instant_);
}

DateComponents STime::GetComponents(int& zoneOffset) const {
    // The common case, settled without the calendar.
    if (DateComponents fields; GregorianFields(instant_, fields, zoneOffset)) return fields;
    return OnCalendar([&](icu::Calendar* calendar) {
        zoneOffset = 0;
        if (!calendar) return DateComponents{};
        // GregorianFields has declined this instant, so TakeApart sets the calendar to it, and the
        // offsets read next belong to the same instant.
        DateComponents fields = TakeApart(*calendar, instant_, AllUnits);
        UErrorCode status = U_ZERO_ERROR;
        // The zone's standard offset and daylight saving together, in milliseconds.
        int32_t millis = calendar->get(UCAL_ZONE_OFFSET, status) + calendar->get(UCAL_DST_OFFSET, status);
        if (U_SUCCESS(status)) zoneOffset = millis / 1000;
        return fields;
    });
}

// The offset in force at this instant, with its minutes, so the text names the same instant
// wherever it is read.
std::string STime::ISO8601DateString() const {
    std::string text;
    AppendISO8601DateString(text);
    return text;
}

void STime::AppendISO8601DateString(std::string& out) const {
    // The text names a whole second, and a document's dates bunch together, a note's making
    // and its last change often in one second: each thread keeps the last text it made, until
    // the calendar's settings change.
    struct Kept {
        unsigned long generation = 0;
        double second = 0;
        std::array<char, 25> text{};
    };
    // One copy for each thread, so it needs no lock.
    thread_local Kept kept;
    unsigned long const generation = DateFormatterUtilities::Get().Generation();
    // Rounds down as the fields do, so that instants sharing a second share a text, before 1970
    // too.
    double const second = std::floor(instant_);
    // The generation is compared as well, because the same second has another text after the time
    // zone changes.
    if (kept.generation == generation && kept.second == second) {
        out.append(kept.text.data(), kept.text.size());
        return;
    }
    int offset = 0;
    DateComponents c = GetComponents(offset);
    // The sign is written apart, so the minutes are counted without it: -19800 seconds gives 330,
    // written as -05:30.
    int magnitude = std::abs(offset) / 60;
    // Years that do not have four digits, and offsets of 100 hours or more, would not fit the
    // fixed places below. They are printed the general way and not kept.
    if (c.year < 1000 || c.year > 9999 || magnitude >= 100 * 60) {
        out += Printed("%ld-%02ld-%02ldT%02ld:%02ld:%02ld%c%02d:%02d", c.year, c.month, c.day, c.hour, c.minute,
                       c.second, offset < 0 ? '-' : '+', magnitude / 60, magnitude % 60);
        return;
    }
    // Every saved date passes here, and the digits are simple enough to put down directly.
    // Two digits at a time, each field being below 100 (the year in two halves).
    static constexpr char kPairs[] =
        "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
        "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
        "8081828384858687888990919293949596979899";
    // The separators are already in place, and each field is written over its zeros. The length is
    // 25, the size of the kept text.
    char text[] = "0000-00-00T00:00:00+00:00";
    // The two digits of a value begin at twice the value: 45 is found at 90. A value outside 0 to
    // 99 would read beyond the table.
    auto put = [&text](int at, long value) { std::memcpy(text + at, kPairs + 2 * value, 2); };
    put(0, c.year / 100);
    put(2, c.year % 100);
    put(5, c.month);
    put(8, c.day);
    put(11, c.hour);
    put(14, c.minute);
    put(17, c.second);
    text[19] = offset < 0 ? '-' : '+';
    put(20, magnitude / 60);
    put(23, magnitude % 60);
    // Leaves out the closing zero of the array.
    out.append(text, sizeof text - 1);
    // Stored after the text is complete, so the next call for this second can copy it.
    kept.generation = generation;
    kept.second = second;
    std::memcpy(kept.text.data(), text, kept.text.size());
}

std::string STime::RFC822DateString() const {
    int offset = 0;
    DateComponents c = GetComponents(offset);
    int magnitude = std::abs(offset) / 60;
    // Fields that could not be found fall outside the range and give an empty name instead of an
    // index beyond the table.
    const char* weekday = c.weekday >= 1 && c.weekday <= 7 ? kRFC822Days[c.weekday - 1] : "";
    const char* month = c.month >= 1 && c.month <= 12 ? kRFC822Months[c.month - 1] : "";
    return Printed("%s, %ld %s %ld %02ld:%02ld:%02ld %c%02d%02d", weekday, c.day, month, c.year, c.hour,
                   c.minute, c.second, offset < 0 ? '-' : '+', magnitude / 60, magnitude % 60);
}

// Walks the pattern once and puts in a value for each code; other characters are copied. On 5
// March 2024, "y-M0-D" gives "2024-03-05". The codes of two characters look one ahead and then
// step over it.
std::string STime::AsExportString(std::string const& format) const {
    if (IsNever()) return never;
    if (format.empty()) return AsString();
    DateComponents c = GetComponents();
    std::string out;
    auto two = [](long value) { return Printed("%02ld", value); };
    for (size_t i = 0; i < format.size(); ++i) {
        char code = format[i];
        // Zero at the end of the pattern, so that the codes below can look ahead without a test of
        // their own.
        char next = i + 1 < format.size() ? format[i + 1] : 0;
        switch (code) {
            case '*':
                out += RFC822DateString();
                break;
            case '=':
                out += ISO8601DateString();
                break;
            case 'D':
                out += two(c.day);
                break;
            case 'd':
                out += std::to_string(c.day);
                break;
            case 'H':
                // Twelve-hour clock: 0 and 12 both show as 12, and 13 as 1.
                out += std::to_string(c.hour % 12 == 0 ? 12 : c.hour % 12);
                break;
            case 'h':
                out += two(c.hour);
                break;
            case 'L':
                out += LongDateString();
                break;
            case 'l':
                out += ShortDateString();
                break;
            case 'M':
                if (next == 'M') {
                    out += LocalMonthsLong();
                    ++i;
                } else if (next == '0') {
                    out += two(c.month);
                    ++i;
                } else {
                    out += LocalMonthsShort();
                }
                break;
            case 'm':
                // One "m" is the month's number, two are the minutes.
                if (next == 'm') {
                    out += two(c.minute);
                    ++i;
                } else {
                    out += std::to_string(c.month);
                }
                break;
            case 'p':
                out += c.hour < 12 ? "AM" : "PM";
                break;
            case 's':
                out += two(c.second);
                break;
            case 't':
                out += TimeString();
                break;
            case 'U':
                // Halves away from zero, and no "-0" for an instant just before 1970.
                out += Printed("%.0f", std::round(SecondsSince1970()) + 0.0);
                break;
            case 'W':
                out += LocalWeekdayLong();
                break;
            case 'w':
                out += LocalWeekdayShort();
                break;
            case 'Y':
                out += two(c.year % 100);
                break;
            case 'y':
                out += std::to_string(c.year);
                break;
            case '\\':
                // Lets a code letter stand for itself; a backslash at the very end is written as
                // it is.
                out += next ? next : '\\';
                if (next) ++i;
                break;
            default:
                out += code;
        }
    }
    return out;
}

// 1 is Sunday and 7 Saturday.
int STime::DayOfWeek() const {
    return static_cast<int>(GetComponents(WeekdayUnit).weekday);
}
int STime::Month() const {
    return static_cast<int>(GetComponents(MonthUnit).month);
}
int STime::Day() const {
    return static_cast<int>(GetComponents(DayUnit).day);
}
int STime::Year() const {
    return static_cast<int>(GetComponents(YearUnit).year);
}
int STime::Hour() const {
    // Never has no time of day to show, so hour, minute and second answer 0; the date questions
    // above answer with the fields of its instant.
    return IsNever() ? 0 : static_cast<int>(GetComponents(HourUnit).hour);
}
int STime::Minute() const {
    return IsNever() ? 0 : static_cast<int>(GetComponents(MinuteUnit).minute);
}
int STime::Second() const {
    return IsNever() ? 0 : static_cast<int>(GetComponents(SecondUnit).second);
}

bool STime::SameDayAs(STime const& other) const {
    // Compares local calendar dates, not a span: 23:59 and 00:01 two minutes later are different
    // days.
    DateComponents mine = GetComponents(YearUnit | MonthUnit | DayUnit);
    DateComponents theirs = other.GetComponents(YearUnit | MonthUnit | DayUnit);
    return mine.year == theirs.year && mine.month == theirs.month && mine.day == theirs.day;
}

double STime::DaysSince(STime const& other) const {
    // Whole days from the other time to this one: 36 hours later gives 1. An earlier time gives a
    // negative count.
    return GetComponents(DayUnit, other, *this).day;
}
double STime::MinutesSince(STime const& other) const {
    return GetComponents(MinuteUnit, other, *this).minute;
}
double STime::HoursSince(STime const& other) const {
    return GetComponents(HourUnit, other, *this).hour;
}
double STime::YearsSince(STime const& other) const {
    // Counts completed years: from 30 June 2020 to 1 June 2024 is 3.
    return GetComponents(YearUnit, other, *this).year;
}
double STime::MonthsSince(STime const& other) const {
    return GetComponents(MonthUnit, other, *this).month;
}
double STime::SecondsAgo() const {
    // A plain subtraction, so fractions of a second stay, and a time to come gives a negative
    // number.
    return TimeSettings::Now() - instant_;
}

double STime::MonthsSince2000() const {
    // Counted from local midnight on 1 January 2000: 1 March 2001 gives 14.
    return GetComponents(MonthUnit, STime(1, 1, 2000), *this).month;
}

double STime::SecondsSince1970() const {
    // Never counts as 0 here, so its far negative number does not get out.
    return IsNever() ? 0 : instant_;
}

// Changes one field and builds the instant again, which drops fractions of a second. A day the new
// month lacks is carried on: 31 January 2024 moved to month 2 becomes 2 March.
STime STime::With(long DateComponents::*field, long value) const {
    DateComponents components = GetComponents();
    components.*field = value;
    return FromComponents(components);
}

STime STime::ForYear(long year) const {
    return With(&DateComponents::year, year);
}
STime STime::ForMonth(long month) const {
    return With(&DateComponents::month, month);
}
STime STime::ForDay(long day) const {
    return With(&DateComponents::day, day);
}
STime STime::ForHour(long hour) const {
    return With(&DateComponents::hour, hour);
}
STime STime::ForMinute(long minute) const {
    return With(&DateComponents::minute, minute);
}
STime STime::ForSecond(long second) const {
    return With(&DateComponents::second, second);
}

STime STime::SetTime(int hour, int minute) const {
    // The seconds stay as they were; the form with three numbers sets them.
    return ForHour(hour).ForMinute(minute);
}

STime STime::SetTime(int hour, int minute, int second) const {
    return ForHour(hour).ForMinute(minute).ForSecond(second);
}

STime STime::Add(std::string const& text) const {
    // An offset from Never is still Never.
    if (text.empty() || IsNever()) return *this;
    size_t start = 0;
    while (start < text.size() && IsBlank(text[start])) ++start;
    if (start == text.size()) return *this;
    long sign = 1;
    if (text[start] == '-')
        sign = -1;
    else if (text[start] != '+' && !IsDigit(text[start]))
        return *this;
    // A sign has been dealt with already and is stepped over; a digit must be left for the
    // scanner.
    DateScanner scanner(text, IsDigit(text[start]) ? start : start + 1);
    long count = sign * scanner.Number().value_or(0);
    std::string unit = scanner.Word().value_or("");

    DateComponents c = GetComponents();
    // A count without a unit means days. A word that is no known unit changes no field.
    if (unit.empty() || unit == "day" || unit == "days")
        c.day += count;
    else if (unit == "week" || unit == "weeks")
        c.day += 7 * count;
    else if (unit == "month" || unit == "months")
        c.month += count;
    else if (unit == "year" || unit == "years")
        c.year += count;
    else if (unit == "hour" || unit == "hours")
        c.hour += count;
    else if (unit == "minute" || unit == "minutes")
        c.minute += count;
    // The fields may be out of range by now, and the calendar carries them: 31 January 2023 plus
    // one month is 31 February, that is 3 March.
    return FromComponents(c);
}

STime STime::SetTime(std::string const& text) const {
    size_t colon = text.find(':');
    // Without a colon, or with nothing in front of it, there is no time of day to set.
    if (colon == std::string::npos || colon == 0) return *this;
    // Walks back over the digits before the colon to find the hour, so an offset in front does not
    // matter: in "+2 days 9:05" reading begins at the 9.
    size_t first = colon;
    while (first > 0 && IsDigit(text[first - 1])) --first;
    DateScanner scanner(text, first);
    long hour = scanner.Number().value_or(0);
    scanner.Character();
    long minute = scanner.Number().value_or(0);
    // Seconds not given become 0; those of the old time are not kept.
    long second = 0;
    if (scanner.Take(':')) second = scanner.Number().value_or(0);
    DateScanner after(text, scanner.Position());
    std::string word = after.Word().value_or("");
    bool pm = word.find("pm") != std::string::npos || word.find("PM") != std::string::npos;
    bool am = word.find("am") != std::string::npos || word.find("AM") != std::string::npos;
    // The same rule as in DateTranslator's ReadAMorPM: 9 pm is 21, 12 pm stays 12 and 12 am is 0.
    if (hour <= 11 && pm) hour += 12;
    if (hour == 12 && am) hour = 0;

    DateComponents c = GetComponents();
    c.hour = hour;
    c.minute = minute;
    c.second = second;
    return FromComponents(c);
}

std::string STime::LocalWeekdayLong() const {
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::DateTimePatternGenerator> generator(
        icu::DateTimePatternGenerator::createInstance(icu::Locale::getDefault(), status));
    if (U_FAILURE(status)) return {};
    // The generator gives the pattern that suits a lone weekday in the default locale; WithPattern
    // then supplies the words.
    icu::UnicodeString pattern = generator->getBestPattern(u"EEEE", status);
    return U_SUCCESS(status) ? WithPattern(pattern, instant_) : std::string();
}

std::string STime::LocalWeekdayShort() const {
    return WithPattern(u"EEE", instant_);
}
std::string STime::LocalMonthsLong() const {
    return WithPattern(u"MMMM", instant_);
}
std::string STime::LocalMonthsShort() const {
    return WithPattern(u"MMM", instant_);
}

DateComponents STime::GetComponents() const {
    return GetComponents(AllUnits);
}

DateComponents STime::GetComponents(unsigned units) const {
    return OnCalendar([&](icu::Calendar* calendar) {
        return calendar ? TakeApart(*calendar, instant_, units) : DateComponents{};
    });
}

DateComponents STime::GetComponents(unsigned units, STime const& from, STime const& to) {
    return OnCalendar([&](icu::Calendar* calendar) {
        DateComponents difference;
        if (!calendar) return difference;
        UErrorCode status = U_ZERO_ERROR;
        // fieldDifference moves the calendar on by the amount it counts, so each smaller unit
        // counts what is left. From 1 January 2020 to 1 March 2021, years and months together give
        // 1 and 2, while months alone give 14. This depends on the table going from largest to
        // smallest.
        calendar->setTime(from.instant_ * 1000.0, status);
        for (auto const& entry : kUnitFields) {
            if (!(units & entry.unit)) continue;
            long value = calendar->fieldDifference(to.instant_ * 1000.0, entry.field, status);
            difference.*entry.member = value;
        }
        return U_SUCCESS(status) ? difference : DateComponents{};
    });
}

}  // namespace weft
