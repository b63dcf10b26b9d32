#pragma once

#include <unicode/locid.h>

#include <optional>
#include <string>

#include "foundation/time/STime.h"

namespace weft {

class DateScanner;

// Turns the text a user types for a date into an instant: "never", ISO 8601, "$Attribute"
// references, today/tomorrow, weekday names, the locale's formats, numbers, m/d/y, and month
// names; most forms may be followed by a time of day and a signed offset ("+2 days").
// A translator serves one text and translates it once: "never", a text met before and ISO 8601
// (the stored form) on the caller's thread, any other form on the translators' serial queue.
class DateTranslator {
public:
    explicit DateTranslator(std::string text, Node* note = nullptr);

    STime GetTime();
    bool IsValid();
    // Translates on the caller's thread: for code already running on the translator's queue.
    STime GetTimeDirectly();

    // The time of a valid text; the current instant for any other text.
    static STime For(std::string const& text);
    // The locale of the chosen region code, else the system's.
    static icu::Locale CurrentLocale();
    static std::string GetRegionCode();
    // "0" stands for the system's locale; a new code discards the formatters and the cache.
    static void SetRegionCode(std::string const& code);

    // The locale's weekday names, index 0 Sunday to 6 Saturday (7 is Sunday again).
    static std::string LongWeekday(int index);
    static std::string Weekday(int index);
    static std::string ShortWeekday(int index);
    // The locale's month names, index 0 January to 11 December, counting again from 12.
    static std::string LongMonthName(int index);
    static std::string MonthName(int index);
    // 1 to 12 for an abbreviated or full month name, 0 for any other word.
    static int GetMonth(std::string const& word);
    static long FixYear(long year);
    static bool IsTimeModifier(std::string const& text);
    // The time moved by a leading signed count and unit, then set to a time of day, both read from rest.
    static STime CalculateDate(STime const& time, std::string const& rest);
    static STime CalculateDate(DateComponents const& fields, std::string const& rest);

    // The recognisers, each on the whole text: the time when it applies and the text is valid.
    std::optional<STime> ISO8601() const;
    std::optional<STime> AttributeReference() const;
    std::optional<STime> TodaysDate() const;
    std::optional<STime> DayOfWeek() const;
    std::optional<STime> TryStringToDate() const;
    std::optional<STime> NumericDate() const;
    std::optional<STime> AmericanDate() const;
    std::optional<STime> MonthDayYear() const;
    std::optional<STime> DayMonthYear() const;

private:
    bool Translate();
    bool DoTranslate();
    // "never", a cached text and ISO 8601, which need no locale: whether the text was one of them.
    bool TranslateWithoutLocale();
    void PreliminaryScan();
    bool IsNever() const;
    static void ReadAMorPM(DateScanner& scanner, long& hour);
    std::optional<int> ZoneAfterTime(DateScanner& scanner, std::optional<char> separator, long& hour) const;

    std::string text_;
    STime time_ = STime::Never();
    bool valid_ = false;
    bool hasColon_ = false;
    bool hasSlash_ = false;
    bool isNumber_ = false;
    bool translated_ = false;
    Node* note_ = nullptr;
};

}  // namespace weft
