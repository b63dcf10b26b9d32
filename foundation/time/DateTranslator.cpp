/*
 * Turns date text into an instant by trying a fixed sequence of readers, of which the first to
 * answer wins. Forms that need no locale are tried on the caller's thread; when none fits,
 * DoTranslate runs on one serial queue and goes through the rest. The outcome stays in time_ and
 * valid_ behind translated_, so the first question does the work and later ones read the fields.
 * The constructor's scan sets flags that choose among the last readers. Several readers cut off a
 * trailing offset and pass it to CalculateDate, which moves the date before it sets a time of day.
 */
#include "foundation/time/DateTranslator.h"

#include <unicode/dtfmtsym.h>
#include <unicode/gregocal.h>
#include <unicode/simpletz.h>
#include <unicode/smpdtfmt.h>
#include <unicode/uchar.h>
#include <unicode/utf8.h>

#include <algorithm>
#include <cstdlib>
#include <memory>

#include "foundation/time/DateFormatterUtilities.h"
#include "foundation/time/DateQueue.h"
#include "foundation/time/DateScanner.h"
#include "foundation/time/NoteAttributeReader.h"

namespace weft {

namespace {

// The "h:mm[:ss]" that may follow a date; the separator tells whether it was a time of day at all.
struct TimeOfDay {
    long hour = 0;
    long minute = 0;
    long second = 0;
    std::optional<char> separator;
};

// Reads hour, one character, minute, then seconds if a colon follows. A missing number counts as
// 0, so callers have to look at the separator to tell a midnight that was written from a time that
// was not.
TimeOfDay ReadTimeOfDay(DateScanner& scanner) {
    TimeOfDay time;
    time.hour = scanner.Number().value_or(0);
    time.separator = scanner.Character();
    time.minute = scanner.Number().value_or(0);
    if (scanner.Take(':')) time.second = scanner.Number().value_or(0);
    return time;
}

// Translations of all threads run one at a time, which keeps the translation cache and the
// reading formatters to one thread.
platform::WorkQueue& WorkQueue() {
    // A local static is made at the first call, and C++ lets a single thread initialise it while
    // others wait.
    static platform::WorkQueue queue("org.weftwander.dateTranslator");
    return queue;
}

bool StartsWith(std::string const& text, std::string const& prefix) {
    // An empty prefix matches nothing. DayOfWeek needs this, because Symbol answers an empty name
    // when the locale's list cannot be had.
    return !prefix.empty() && text.compare(0, prefix.size(), prefix) == 0;
}

bool IsLetter(char c) {
    unsigned char byte = static_cast<unsigned char>(c);
    // Bytes from 0x80 up belong to multi-byte UTF-8 characters and pass as letters, so a month
    // name that begins with an accented letter still reaches MonthDayYear.
    return (byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z') || byte >= 0x80;
}

bool IsAsciiAlphanumeric(char c) {
    return IsDigit(c) || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

std::string WithCapitalFirst(std::string const& text) {
    if (text.empty()) return text;
    int32_t end = 0;
    UChar32 first = 0;
    // U8_NEXT moves end past the whole first character, however many bytes it has, and gives a
    // negative value for malformed UTF-8, in which case the text comes back unchanged.
    U8_NEXT(reinterpret_cast<const uint8_t*>(text.data()), end, static_cast<int32_t>(text.size()), first);
    if (first < 0) return text;
    std::string upper;
    icu::UnicodeString(u_toupper(first)).toUTF8String(upper);
    return upper + text.substr(static_cast<size_t>(end));
}

// Says which ICU symbol list to read and how long its names are.
struct NameList {
    bool weekdays;
    icu::DateFormatSymbols::DtWidthType width;
};

constexpr NameList kLongWeekdays{true, icu::DateFormatSymbols::WIDE};
constexpr NameList kWeekdays{true, icu::DateFormatSymbols::ABBREVIATED};
constexpr NameList kShortWeekdays{true, icu::DateFormatSymbols::NARROW};
constexpr NameList kLongMonths{false, icu::DateFormatSymbols::WIDE};
constexpr NameList kMonths{false, icu::DateFormatSymbols::ABBREVIATED};

// Names from the symbol lists of the shared short formatter, so they follow its locale.
std::string Symbol(NameList list, int index) {
    // The remainder of a negative index would be negative too and give a slot before the list.
    if (index < 0) return {};
    auto formatter = DateFormatterUtilities::Get().ShortFormatter();
    auto simple = dynamic_cast<icu::SimpleDateFormat*>(formatter.get());
    if (!simple) return {};
    icu::DateFormatSymbols const* symbols = simple->getDateFormatSymbols();
    int32_t count = 0;
    auto names = list.weekdays ? symbols->getWeekdays(count, icu::DateFormatSymbols::FORMAT, list.width)
                               : symbols->getMonths(count, icu::DateFormatSymbols::FORMAT, list.width);
    // Weekday 7 gives 7 % 7 + 1 = 1, Sunday again, and month 12 gives slot 0, January again.
    int slot = list.weekdays ? index % 7 + 1 : index % 12;  // weekday lists start with an empty slot
    if (!names || slot >= count) return {};
    std::string name;
    return names[slot].toUTF8String(name);
}

// The end is the index just past the designator, so a caller can tell whether more text follows.
struct Zone {
    int offset;  // seconds east of Greenwich
    size_t end;
};

// A zone designator at the position: "Z", or a sign with hours and minutes ("+0530", "+05:30"),
// or, where hoursAlone allows, hours only ("+05").
std::optional<Zone> ZoneDesignator(std::string const& text, size_t at, bool hoursAlone) {
    if (at >= text.size()) return std::nullopt;
    // Text may go on after the "Z"; a caller that minds compares the end with the text's length.
    if (text[at] == 'Z') return Zone{0, at + 1};
    if (text[at] != '+' && text[at] != '-') return std::nullopt;
    auto twoDigits = [&](size_t p) {
        return p + 1 < text.size() && IsDigit(text[p]) && IsDigit(text[p + 1]);
    };
    size_t p = at + 1;
    if (!twoDigits(p)) return std::nullopt;
    int hours = (text[p] - '0') * 10 + (text[p + 1] - '0');
    int minutes = 0;
    p += 2;
    // The flag is added to the position below as 0 or 1, so one test covers "+0530" and "+05:30".
    // Both give 5 * 3600 + 30 * 60 = 19800 seconds.
    bool colon = p < text.size() && text[p] == ':';
    if (twoDigits(p + colon)) {
        p += colon;
        minutes = (text[p] - '0') * 10 + (text[p + 1] - '0');
        p += 2;
    } else if (colon || !hoursAlone) {
        // A colon promises minutes, so "+05:" is refused even where hours alone would do.
        return std::nullopt;
    }
    // One more digit means this is some longer number and no designator, as in "+05301".
    if (p < text.size() && IsDigit(text[p])) return std::nullopt;
    if (hours > 23 || minutes > 59) return std::nullopt;
    int seconds = hours * 3600 + minutes * 60;
    return Zone{text[at] == '-' ? -seconds : seconds, p};
}

// A designator that is all that follows a time of day ("09:05:03 +0100", "9:05 pm GMT").
std::optional<int> TrailingZone(std::string const& text, size_t from) {
    // The position is held to the text's length because substr throws when it starts beyond the
    // end.
    std::string rest = Trimmed(std::string_view(text).substr(std::min(from, text.size())));
    if (rest == "GMT" || rest == "UTC") return 0;
    // Hours alone are refused here, which leaves "+10" after a time free to be read as an offset
    // of ten days.
    auto zone = ZoneDesignator(rest, 0, false);
    if (!zone || zone->end != rest.size()) return std::nullopt;
    return zone->offset;
}

// Days from 1970-01-01 to the first day of a month of the Gregorian calendar.
long long DaysToMonth(long long year, long month) {
    // The year is counted from March, which puts the leap day at its end; January and February
    // belong to the year before.
    year -= month <= 2 ? 1 : 0;
    // Division truncates towards zero, so negative years are shifted first to get the floor.
    long long const era = (year >= 0 ? year : year - 399) / 400;
    long long const yearOfEra = year - era * 400;
    // Days from 1 March to the start of the month: April is month 1 here and gives (153 + 2) / 5 =
    // 31.
    long long const dayOfYear = (153 * (month > 2 ? month - 3 : month + 9) + 2) / 5;
    // A cycle of 400 years has 146097 days, and 719468 days lie between 1 March of year 0 and
    // 1970. January 1970 gives 4 * 146097 + 369 * 365 + 92 - 3 + 306 - 719468 = 0.
    return era * 146097 + yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear - 719468;
}

// The instant of Gregorian date and time fields at a fixed offset from Greenwich. Counted out
// where the calendar is Gregorian (from 1583) and the fields are modest, as every stored date's
// are; a lenient calendar takes the rest, where days before October 1582 are Julian.
STime AtOffset(long year, long month, long day, long hour, long minute, long second, int offsetSeconds) {
    constexpr long kModest = 1000000;
    if (year >= 1583 && year < kModest && month >= 1 && month <= 12 && day >= 1 && day <= 31 && hour >= 0 &&
        hour < kModest && minute >= 0 && minute < kModest && second >= 0 && second < kModest) {
        // The day is added to the first of the month without regard to the month's length, so 30
        // February 2023 becomes 2 March, as the lenient calendar would have it.
        long long const days = DaysToMonth(year, month) + day - 1;
        // Clocks east of Greenwich are ahead, so the offset is taken off: 05:30 on 1 January 1970
        // at +05:30 is instant 0.
        return STime(static_cast<double>(days * 86400 + hour * 3600LL + minute * 60LL + second - offsetSeconds));
    }
    UErrorCode status = U_ZERO_ERROR;
    // The calendar takes ownership of the zone, and ICU wants the offset in milliseconds.
    icu::GregorianCalendar calendar(new icu::SimpleTimeZone(offsetSeconds * 1000, u"designated"), status);
    if (U_FAILURE(status)) return STime::Never();
    // A new calendar holds the current time; without this its milliseconds would stay in the
    // result.
    calendar.clear();
    calendar.setLenient(true);
    // ICU takes 32-bit fields while these may be wider, so huge values are cut to 2^30 either way
    // before the narrowing.
    auto clamp = [](long v) { return static_cast<int32_t>(std::clamp(v, -(1L << 30), 1L << 30)); };
    calendar.set(clamp(year), clamp(month - 1), clamp(day), clamp(hour), clamp(minute), clamp(second));
    UDate millis = calendar.getTime(status);
    return U_SUCCESS(status) ? STime(millis / 1000.0) : STime::Never();
}

// The text split at its last "+", or else its last "-": the part before and the signed offset.
std::pair<std::string, std::string> SplitOffset(std::string const& text) {
    // A plus wins over a minus, so dashes inside a date survive: "5-6-2024 + 2 days" splits into
    // "5-6-2024 " and "+ 2 days". With dashes alone the last one splits, and TryStringToDate copes
    // with that.
    size_t split = text.rfind('+');
    if (split == std::string::npos) split = text.rfind('-');
    if (split == std::string::npos) return {text, std::string()};
    return {text.substr(0, split), text.substr(split)};
}

// The local date and time, or the instant they name at a designated zone.
STime Compose(long month, long day, long year, long hour, long minute, long second, std::optional<int> zone) {
    // Without a zone the fields are read by the calling thread's calendar, in its own time zone.
    return zone ? AtOffset(year, month, day, hour, minute, second, *zone)
                : STime(month, day, year, hour, minute, second);
}

}  // namespace

// The note is kept as a plain pointer and read during translation, which happens at the first
// question, so it must still exist then.
DateTranslator::DateTranslator(std::string text, Node* note) : text_(std::move(text)), note_(note) {
    PreliminaryScan();
}

STime DateTranslator::GetTime() {
    if (!translated_) Translate();
    return time_;
}

// Tells an invalid text from "never": both have the time Never, but "never" is valid.
bool DateTranslator::IsValid() {
    if (!translated_) Translate();
    return valid_;
}

STime DateTranslator::GetTimeDirectly() {
    DoTranslate();
    return time_;
}

bool DateTranslator::Translate() {
    // A document read holds a stored form for each date: no hop to the queue for those.
    bool ok = TranslateWithoutLocale() ? valid_ : RunOn(WorkQueue(), [this] { return DoTranslate(); });
    // Keeps the rule that an invalid text has the time Never.
    if (!ok) time_ = STime::Never();
    return ok;
}

STime DateTranslator::For(std::string const& text) {
    DateTranslator translator(text);
    // The text "never" is valid and gives Never here, not the current instant.
    return translator.IsValid() ? translator.GetTime() : STime::Now();
}

icu::Locale DateTranslator::CurrentLocale() {
    return DateFormatterUtilities::Get().CurrentLocale();
}

std::string DateTranslator::GetRegionCode() {
    return DateFormatterUtilities::Get().RegionCode();
}

void DateTranslator::SetRegionCode(std::string const& code) {
    std::string effective = code == "0" ? std::string() : code;
    // Setting the code already in force leaves the formatters and the cache alone.
    if (effective == GetRegionCode()) return;
    DateFormatterUtilities::Get().RegionCode(effective);
}

std::string DateTranslator::LongWeekday(int index) {
    return Symbol(kLongWeekdays, index);
}
std::string DateTranslator::Weekday(int index) {
    return Symbol(kWeekdays, index);
}
std::string DateTranslator::ShortWeekday(int index) {
    return Symbol(kShortWeekdays, index);
}
std::string DateTranslator::LongMonthName(int index) {
    return Symbol(kLongMonths, index);
}
std::string DateTranslator::MonthName(int index) {
    return Symbol(kMonths, index);
}

int DateTranslator::GetMonth(std::string const& word) {
    // The whole word must match, capitals included. Names count from 0 and the result from 1,
    // which leaves 0 free for no match.
    for (int month = 1; month <= 12; ++month)
        if (word == MonthName(month - 1) || word == LongMonthName(month - 1)) return month;
    return 0;
}

// Two-digit years turn at 40: 39 becomes 2039 and 40 becomes 1940. A year of 0, which readers pass
// when none was written, becomes 2000.
long DateTranslator::FixYear(long year) {
    if (year <= 39) return year + 2000;
    if (year <= 99) return year + 1900;
    return year;
}

bool DateTranslator::IsTimeModifier(std::string const& text) {
    // A unit is found anywhere in the text, so "Monday" counts through its "day", and "mon" covers
    // months.
    for (const char* unit : {"min", "hour", "day", "week", "mon", "year"})
        if (text.find(unit) != std::string::npos) return true;
    return false;
}

STime DateTranslator::CalculateDate(STime const& time, std::string const& rest) {
    std::string trimmed = Trimmed(rest);
    // Nothing to apply, so the time is returned without passing through calendar fields.
    if (trimmed.empty()) return time;
    // Both calls get the same text and each picks out its part: for "+2 days 9:05", Add moves the
    // date by two days and SetTime looks for the colon. The time of day is set last so that it
    // holds on the new date.
    return time.Add(trimmed).SetTime(trimmed);
}

STime DateTranslator::CalculateDate(DateComponents const& fields, std::string const& rest) {
    return CalculateDate(STime::FromComponents(fields), rest);
}

void DateTranslator::PreliminaryScan() {
    hasColon_ = text_.find(':') != std::string::npos;
    hasSlash_ = text_.find('/') != std::string::npos;
    // Stays true for blanks, digits, one point and a leading minus that has something after it. An
    // empty text passes too, and NumericDate gives it Never.
    isNumber_ = true;
    int points = 0;
    for (size_t i = 0; i < text_.size() && isNumber_; ++i) {
        char c = text_[i];
        if (c == '.') ++points;
        isNumber_ = IsBlank(c) || IsDigit(c) || (c == '.' && points <= 1) ||
                    (c == '-' && i == 0 && text_.size() >= 2);
    }
}

bool DateTranslator::IsNever() const {
    // A prefix is enough, so text after the word is ignored.
    return StartsWith(text_, "never") || StartsWith(text_, "Never");
}

bool DateTranslator::TranslateWithoutLocale() {
    // A translator that has its answer keeps it; DoTranslate relies on this when it is called
    // again.
    if (translated_) return true;
    auto& utilities = DateFormatterUtilities::Get();
    std::optional<STime> time;
    bool cached = false;
    if (IsNever()) {
        time = STime::Never();
    } else if (STime hit = utilities.CachedString(text_, cached); cached) {
        time = hit;
    } else if ((time = ISO8601())) {
        // The next translator given the same text finds it in the cache and need not scan it.
        utilities.AddToCache(text_, *time);
    }
    // No field has been touched yet, so DoTranslate can go on with the other readers.
    if (!time) return false;
    translated_ = true;
    valid_ = true;
    time_ = *time;
    return true;
}

bool DateTranslator::DoTranslate() {
    if (TranslateWithoutLocale()) return valid_;
    translated_ = true;
    // Set ahead of the readers so that a hit among the first four needs to store its time alone;
    // the last group sets it again from its own result.
    valid_ = true;
    using Step = std::optional<STime> (DateTranslator::*)() const;
    // An empty result means the form does not apply, and the next reader gets the same whole text.
    for (Step step : {&DateTranslator::AttributeReference, &DateTranslator::TodaysDate,
                      &DateTranslator::DayOfWeek, &DateTranslator::TryStringToDate}) {
        if (auto result = (this->*step)()) {
            time_ = *result;
            return valid_;
        }
    }
    // The platform's natural-language date detector would come here; none exists on this platform.
    std::optional<STime> result;
    // The flags of the first scan pick one reader. The two month-name readers cannot both take a
    // text, since one wants a letter first and the other a digit.
    if (isNumber_)
        result = NumericDate();
    else if (hasSlash_)
        result = AmericanDate();
    else if (!(result = MonthDayYear()))
        result = DayMonthYear();
    valid_ = result.has_value();
    time_ = result.value_or(STime::Never());
    return valid_;
}

std::optional<STime> DateTranslator::ISO8601() const {
    // A cheap test that turns most other forms away before a scanner is made. Some still pass,
    // such as "1/2/2024", and fail at the dashes below.
    if (text_.size() < 5 || !IsDigit(text_[0]) || !IsDigit(text_[2])) return std::nullopt;
    DateScanner scanner(text_);
    long year = scanner.Number().value_or(0);
    auto dash1 = scanner.Character();
    long month = scanner.Number().value_or(0);
    auto dash2 = scanner.Character();
    // The two dashes and the month's range are what mark the form.
    if (dash1 != '-' || dash2 != '-' || month < 1 || month > 12) return std::nullopt;
    long day = scanner.Number().value_or(0);
    scanner.Take('T');
    long hour = scanner.Number().value_or(0);
    // Whatever stands between hour and minute is passed over. A text without a time reads zeros
    // and means midnight.
    scanner.Character();
    long minute = scanner.Number().value_or(0);
    long second = 0;
    bool hasSeconds = scanner.Take(':');
    if (hasSeconds) second = scanner.Number().value_or(0);
    if (day < 1 || day > 31) return std::nullopt;
    // A zone designator names the instant itself; without one the text is local time.
    size_t end = scanner.Position();
    // Fractions of a second are not kept, but a designator may follow them.
    if (hasSeconds && !scanner.Failed() && end + 1 < text_.size() &&
        (text_[end] == '.' || text_[end] == ',') && IsDigit(text_[end + 1])) {
        for (++end; end < text_.size() && IsDigit(text_[end]);) ++end;
    }
    // Right behind the time, hours alone count as a zone, so "10:00:00+01" means 09:00 at
    // Greenwich. After a blank, the next test asks for minutes as well.
    if (auto zone = ZoneDesignator(text_, end, true))
        return AtOffset(year, month, day, hour, minute, second, zone->offset);
    if (auto zone = TrailingZone(text_, end)) return AtOffset(year, month, day, hour, minute, second, *zone);
    return STime(month, day, year, hour, minute, second);
}

std::optional<STime> DateTranslator::AttributeReference() const {
    if (text_.empty() || text_[0] != '$') return std::nullopt;
    // The name runs over ASCII letters and digits: "$StartDate + 1 week" gives the name
    // "StartDate" and leaves " + 1 week" for CalculateDate.
    size_t end = 1;
    while (end < text_.size() && IsAsciiAlphanumeric(text_[end])) ++end;
    STime start = STime::Now();
    auto reader = NoteAttributeReader::Installed();
    if (note_ && reader) {
        // A fresh translator without a note: a reference inside the value is not followed.
        DateTranslator referenced(reader->GetString(note_, text_.substr(1, end - 1)));
        // This already runs on the serial queue, so the value is translated on the spot, without
        // going through the queue again.
        start = referenced.GetTimeDirectly();
    }
    return CalculateDate(start, text_.substr(end));
}

std::optional<STime> DateTranslator::TodaysDate() const {
    // A word in its two accepted spellings, and the days it lies from today.
    struct Word {
        const char* lower;
        const char* upper;
        long days;
    };
    static constexpr Word kWords[] = {{"today", "Today", 0},
                                      {"now", "Now", 0},
                                      {"yesterday", "Yesterday", -1},
                                      {"tomorrow", "Tomorrow", 1}};
    for (auto const& word : kWords) {
        // Other capitals, as in "TODAY", do not match.
        std::string matched = StartsWith(text_, word.lower)   ? word.lower
                              : StartsWith(text_, word.upper) ? word.upper
                                                              : "";
        if (matched.empty()) continue;
        // "today" and "now" both keep the current time of day; neither means midnight.
        STime start = STime::Now();
        if (word.days != 0) {
            DateComponents fields = start.GetComponents();
            // The day field is moved, not 86400 seconds added, so the clock time holds when
            // daylight saving changes. Day 32 of January is carried into February.
            fields.day += word.days;
            start = STime::FromComponents(fields);
        }
        return CalculateDate(start, text_.substr(matched.size()));
    }
    return std::nullopt;
}

std::optional<STime> DateTranslator::DayOfWeek() const {
    // Lets "monday" match the locale's "Monday"; the lengths found in the copy are later used on
    // the text itself.
    std::string copy = WithCapitalFirst(text_);
    std::string firstWord = text_.substr(0, std::min(text_.size(), text_.find_first_of(" \t\n\v\f\r")));
    // Short forms must end at a blank, a point or the end of the text, or "Mon" would match any
    // word that begins with it.
    auto endsThere = [&](size_t length) {
        return text_.size() == length ||
               (length < text_.size() && (IsBlank(text_[length]) || text_[length] == '.'));
    };
    // Days are tried from Sunday on, so with English names the letter "S" means Sunday and "T"
    // Tuesday.
    for (int number = 1; number <= 7; ++number) {
        int index = number - 1;
        std::string full = LongWeekday(index), abbreviated = Weekday(index), letter = ShortWeekday(index);
        size_t length = 0;
        if (StartsWith(copy, full))
            length = full.size();
        else if (StartsWith(copy, abbreviated) && endsThere(abbreviated.size()))
            length = abbreviated.size();
        else if (StartsWith(copy, letter) && endsThere(letter.size()))
            length = letter.size();
        else if (firstWord.size() >= 4 && StartsWith(full, firstWord))
            length = firstWord.size();
        else
            continue;
        STime now = STime::Now();
        DateComponents fields = now.GetComponents();
        // Wednesday is 4 and Monday 2, so from a Wednesday Monday is (2 - 4 + 7) % 7 = 5 days
        // ahead. Today's own name gives 0 and is taken as a week from now.
        long ahead = (number - fields.weekday + 7) % 7;
        fields.day += ahead == 0 ? 7 : ahead;
        // A capital can have more bytes than its small letter, so the length is held to the
        // text's.
        return CalculateDate(fields, text_.substr(std::min(length, text_.size())));
    }
    return std::nullopt;
}

std::optional<STime> DateTranslator::TryStringToDate() const {
    auto [datePart, offset] = SplitOffset(text_);
    if (IsTimeModifier(datePart)) return std::nullopt;
    // The cut-off part counts as an offset when it names a unit. "5-6-2024" splits off "-2024",
    // which names none, so the whole text goes to the locale's formats.
    if (!IsTimeModifier(offset)) {
        datePart = text_;
        offset.clear();
    }
    bool ok = false;
    STime converted = DateFormatterUtilities::Get().TryToConvert(datePart, ok);
    if (!ok) return std::nullopt;
    return CalculateDate(converted, offset);
}

std::optional<STime> DateTranslator::NumericDate() const {
    // The readers are public, so each repeats the test that DoTranslate makes before it.
    if (!isNumber_) return std::nullopt;
    double value = std::strtod(text_.c_str(), nullptr);
    if (value == 0) return STime::Never();
    // Small values are years, placed at 15 June: "2024" gives 15 June 2024. From 2500 on, and down
    // from -2500, the number is seconds since 1970.
    if (value > -2500 && value < 2500) return STime(6, 15, static_cast<int>(value));
    return STime(value);
}

std::optional<STime> DateTranslator::AmericanDate() const {
    if (!hasSlash_) return std::nullopt;
    DateScanner scanner(text_);
    long month = scanner.Number().value_or(0);
    scanner.Character();
    long day = scanner.Number().value_or(0);
    scanner.Character();
    std::optional<long> year = scanner.Number();
    auto [hour, minute, second, separator] = ReadTimeOfDay(scanner);
    std::optional<int> zone;
    if (!scanner.Failed() && separator == ':') zone = TrailingZone(text_, scanner.Position());
    // With two numbers, a second one too large for a day is the year: "6/45" becomes day 1 of June
    // 1945.
    if (!year && day >= 32) {
        year = day;
        day = 1;
    }
    if (!year) year = STime::Now().Year();
    // Day 0 passes and is carried back to the last day of the month before.
    if (day < 0 || day > 31 || month < 1 || month > 12) return std::nullopt;
    return Compose(month, day, FixYear(*year), hour, minute, second, zone);
}

void DateTranslator::ReadAMorPM(DateScanner& scanner, long& hour) {
    if (scanner.Failed()) return;
    std::string word = scanner.Word().value_or("");
    // 9 pm becomes 21 and 12 pm stays 12; below, 12 am becomes 0.
    if ((word.find("pm") != std::string::npos || word.find("PM") != std::string::npos) && hour <= 11)
        hour += 12;
    if ((word.find("am") != std::string::npos || word.find("AM") != std::string::npos) && hour == 12)
        hour = 0;
}

// Reads the am/pm word after a time of day, and a zone designator that ends the text before or after it.
std::optional<int> DateTranslator::ZoneAfterTime(DateScanner& scanner, std::optional<char> separator,
                                                 long& hour) const {
    bool timeOfDay = !scanner.Failed() && separator == ':';
    std::optional<int> zone;
    // Tried before the am/pm word is read, because that read would use up a "GMT".
    if (timeOfDay) zone = TrailingZone(text_, scanner.Position());
    ReadAMorPM(scanner, hour);
    // Tried again behind the word, for "9:05 pm GMT".
    if (timeOfDay && !zone && !scanner.Failed()) zone = TrailingZone(text_, scanner.Position());
    return zone;
}

std::optional<STime> DateTranslator::MonthDayYear() const {
    if (text_.empty() || !IsLetter(text_[0])) return std::nullopt;
    DateScanner scanner(text_);
    std::string name = scanner.Word().value_or("");
    long day = scanner.Number().value_or(0);
    scanner.Take(',');
    std::optional<long> year = scanner.Number();
    auto [hour, minute, second, separator] = ReadTimeOfDay(scanner);
    std::optional<int> zone = ZoneAfterTime(scanner, separator, hour);
    long month = GetMonth(name);
    // In "May 2024" the number read as the day is the year, and the date becomes the first of the
    // month.
    if (!year && day >= 1001 && day <= 2099) {
        year = day;
        day = 1;
    }
    if (month < 1 || month > 12 || day < 1 || day > 31) return std::nullopt;
    return Compose(month, day, FixYear(year.value_or(0)), hour, minute, second, zone);
}

std::optional<STime> DateTranslator::DayMonthYear() const {
    if (text_.empty() || !IsDigit(text_[0])) return std::nullopt;
    DateScanner scanner(text_);
    long day = scanner.Number().value_or(0);
    std::string name = scanner.Word().value_or("");
    long year = scanner.Number().value_or(0);
    auto [hour, minute, second, separator] = ReadTimeOfDay(scanner);
    // Without a colon these numbers were no time of day; they may come from an offset, such as the
    // 2 in "5 May 2024 + 2 days".
    if (separator != ':') hour = minute = 0;
    std::optional<int> zone = ZoneAfterTime(scanner, separator, hour);
    long month = GetMonth(name);
    if (day < 1 || day > 31 || month < 1 || month > 12) return std::nullopt;
    // A designated zone ends the text, so there is no offset to apply.
    if (zone) return Compose(month, day, FixYear(year), hour, minute, second, zone);
    // The offset is cut from the whole text, so "5 May 2024 + 2 days" gives 7 May.
    return CalculateDate(STime(month, day, FixYear(year), hour, minute, second), SplitOffset(text_).second);
}

}  // namespace weft
