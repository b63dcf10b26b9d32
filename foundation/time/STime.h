#pragma once

#include <climits>
#include <string>

namespace weft {

class Node;

// Calendar fields of an instant. A field the caller did not ask for stays Undefined.
struct DateComponents {
    static constexpr long Undefined = LONG_MAX;
    long era = Undefined;
    long year = Undefined;
    long month = Undefined;
    long day = Undefined;
    long hour = Undefined;
    long minute = Undefined;
    long second = Undefined;
    long weekday = Undefined;  // 1 (Sunday) to 7
};

// Which calendar fields to take apart or to count a difference in.
enum CalendarUnit : unsigned {
    EraUnit = 1u << 1,
    YearUnit = 1u << 2,
    MonthUnit = 1u << 3,
    DayUnit = 1u << 4,
    HourUnit = 1u << 5,
    MinuteUnit = 1u << 6,
    SecondUnit = 1u << 7,
    WeekdayUnit = 1u << 9,
    AllUnits = EraUnit | YearUnit | MonthUnit | DayUnit | HourUnit | MinuteUnit | SecondUnit | WeekdayUnit,
};

// An absolute instant. Calendar questions are answered in the user's calendar and time zone;
// the null date ("never") stands for the absence of a date.
class STime {
public:
    static constexpr char never[] = "never";
    static const char* const kRFC822Months[12];
    static const char* const kRFC822Days[7];

    STime();  // now
    explicit STime(double secondsSince1970);
    STime(int month, int day, int year);
    STime(long month, long day, long year, long hour, long minute, long second);

    static STime Now();
    static STime FromUnixEpoch(double secondsSince1970);
    static STime Never();
    static STime FromComponents(DateComponents const& components);
    static STime For(std::string const& text, Node* note = nullptr);
    static bool CanBeDate(std::string const& text);
    static bool IsDate(std::string const& text);
    static std::string GetRegionCode();
    static void SetRegionCode(std::string const& code);

    // Equal when less than 61 seconds apart; ordering compares the instants exactly.
    bool operator==(STime const& other) const;
    bool operator!=(STime const& other) const { return !(*this == other); }
    bool operator>(STime const& other) const { return instant_ > other.instant_; }
    bool operator<(STime const& other) const { return instant_ < other.instant_; }
    // Whole seconds from other to this as the calendar counts them.
    double operator-(STime const& other) const;

    std::string AsString() const;
    std::string AsShortString() const;
    std::string TimeString() const;
    std::string ShortDateString() const;
    std::string LongDateString() const;
    std::string ISO8601DateString() const;
    // The same text, added to the end of out.
    void AppendISO8601DateString(std::string& out) const;
    std::string RFC822DateString() const;
    std::string AsExportString(std::string const& format) const;

    bool IsNever() const;
    int DayOfWeek() const;
    int Month() const;
    int Day() const;
    int Year() const;
    int Hour() const;
    int Minute() const;
    int Second() const;
    bool SameDayAs(STime const& other) const;

    double DaysSince(STime const& other) const;
    double MinutesSince(STime const& other) const;
    double HoursSince(STime const& other) const;
    double YearsSince(STime const& other) const;
    double SecondsSince(STime const& other) const { return instant_ - other.instant_; }
    double MonthsSince(STime const& other) const;
    double SecondsAgo() const;
    double MonthsSince2000() const;
    double SecondsSince1970() const;

    STime ForYear(long year) const;
    STime ForMonth(long month) const;
    STime ForDay(long day) const;
    STime ForHour(long hour) const;
    STime ForMinute(long minute) const;
    STime ForSecond(long second) const;
    STime SetTime(int hour, int minute) const;
    STime SetTime(int hour, int minute, int second) const;
    STime Add(std::string const& text) const;
    STime SetTime(std::string const& text) const;
    STime AddSeconds(double seconds) const { return STime(instant_ + seconds); }

    std::string LocalWeekdayLong() const;
    std::string LocalWeekdayShort() const;
    std::string LocalMonthsLong() const;
    std::string LocalMonthsShort() const;

    // The instant in seconds since 1970 UTC, the null date included.
    double Instant() const { return instant_; }
    DateComponents GetComponents() const;
    DateComponents GetComponents(unsigned units) const;
    static DateComponents GetComponents(unsigned units, STime const& from, STime const& to);

private:
    STime With(long DateComponents::*field, long value) const;
    // The full field set and the seconds east of Greenwich in force at this instant.
    DateComponents GetComponents(int& zoneOffset) const;

    double instant_;
};

}  // namespace weft
