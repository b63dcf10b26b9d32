#pragma once

#include <string>

#include "foundation/time/STime.h"
#include "language/nodes/AAUnaryOperator.h"

namespace weft {

// date(text) normalises a readable date; date(year, month, day [, hour [, minute]]) builds one.
// Out-of-range components go to the calendar as they are. The text is the short form; a
// function reading the result as a date gets the exact date, full year and seconds included.
class AADate : public AAUnaryOperator {
public:
    explicit AADate(AAValue* arguments) : AAUnaryOperator("date", arguments) {}
    std::string Value(Node const* note, MatchList& matches) override;
    STime GetDate(Node const* note, MatchList& matches) override;
    int ResultType(Node const* note, MatchList& matches) const override;
};

// list(a, b, ...): the texts joined by ";"; leading empty texts leave no separator, later
// ones leave empty items.
class AAList : public AAUnaryOperator {
public:
    explicit AAList(AAValue* arguments) : AAUnaryOperator("list", arguments) {}
    std::string Value(Node const* note, MatchList& matches) override;
    int ResultType(Node const* note, MatchList& matches) const override;
};

// One component of a date: with one argument the component as a whole number, with a second
// the date with that component replaced (read exactly by a function taking it as a date).
class AADateComponent : public AAUnaryOperator {
public:
    using AAUnaryOperator::AAUnaryOperator;
    std::string Value(Node const* note, MatchList& matches) override;
    STime GetDate(Node const* note, MatchList& matches) override;
    int ResultType(Node const* note, MatchList& matches) const override;

    virtual int Get(STime const& date) const = 0;
    // The date with the component set to n.
    virtual STime Set(STime const& date, int n) const = 0;
    // Whether the null date has a replaced form; without one the answer is "".
    virtual bool SetsNullDate() const { return true; }
};

// Day, month and year keep the hour and minute of the date but not its seconds.
class AADay : public AADateComponent {
public:
    explicit AADay(AAValue* arguments) : AADateComponent("day", arguments) {}
    int Get(STime const& date) const override;
    STime Set(STime const& date, int n) const override;
    bool SetsNullDate() const override { return false; }
};

class AAMonth : public AADateComponent {
public:
    explicit AAMonth(AAValue* arguments) : AADateComponent("month", arguments) {}
    int Get(STime const& date) const override;
    STime Set(STime const& date, int n) const override;
};

class AAYear : public AADateComponent {
public:
    explicit AAYear(AAValue* arguments) : AADateComponent("year", arguments) {}
    int Get(STime const& date) const override;
    STime Set(STime const& date, int n) const override;
};

// Hour, minute and second keep every other component of the date.
class AAHour : public AADateComponent {
public:
    explicit AAHour(AAValue* arguments) : AADateComponent("hour", arguments) {}
    int Get(STime const& date) const override { return date.Hour(); }
    STime Set(STime const& date, int n) const override;
};

class AAMinute : public AADateComponent {
public:
    explicit AAMinute(AAValue* arguments) : AADateComponent("minute", arguments) {}
    int Get(STime const& date) const override { return date.Minute(); }
    STime Set(STime const& date, int n) const override;
};

class AASecond : public AADateComponent {
public:
    explicit AASecond(AAValue* arguments) : AADateComponent("second", arguments) {}
    int Get(STime const& date) const override { return date.Second(); }
    STime Set(STime const& date, int n) const override;
};

// .weekday: Monday 1 to Sunday 7, 0 for the null date.
class AAWeekday : public AAUnaryOperator {
public:
    explicit AAWeekday(AAValue* argument) : AAUnaryOperator("weekday", argument) {}
    std::string Value(Node const* note, MatchList& matches) override;
    int ResultType(Node const* note, MatchList& matches) const override;
};

// time(d) is the time of day ("9:05"); time(d, "14:30") and time(d, 14, 30) set it.
class AATime : public AAUnaryOperator {
public:
    explicit AATime(AAValue* arguments) : AAUnaryOperator("time", arguments) {}
    std::string Value(Node const* note, MatchList& matches) override;
    STime GetDate(Node const* note, MatchList& matches) override;

private:
    // d with its hour and minute set from the arguments after the first.
    STime Reset(STime const& date, AAValue* hourArgument, Node const* note, MatchList& matches);
};

// days(from, to) and its siblings: the signed whole number of units from one date to the
// other; the empty text with fewer than two arguments.
class AADays : public AAUnaryOperator {
public:
    explicit AADays(AAValue* arguments) : AADays("days", arguments) {}
    std::string Value(Node const* note, MatchList& matches) override;

    // Whole calendar days, truncated toward zero.
    virtual long Interval(STime const& from, STime const& to) const;

protected:
    AADays(std::string keyword, AAValue* arguments) : AAUnaryOperator(std::move(keyword), arguments) {}
};

class AAMinutes : public AADays {
public:
    explicit AAMinutes(AAValue* arguments) : AADays("minutes", arguments) {}
    long Interval(STime const& from, STime const& to) const override;
};

class AAHours : public AADays {
public:
    explicit AAHours(AAValue* arguments) : AADays("hours", arguments) {}
    long Interval(STime const& from, STime const& to) const override;
};

class AAYears : public AADays {
public:
    explicit AAYears(AAValue* arguments) : AADays("years", arguments) {}
    long Interval(STime const& from, STime const& to) const override;
};

// The exact difference, its fraction dropped.
class AASeconds : public AADays {
public:
    explicit AASeconds(AAValue* arguments) : AADays("seconds", arguments) {}
    long Interval(STime const& from, STime const& to) const override;
};

class AAMonths : public AADays {
public:
    explicit AAMonths(AAValue* arguments) : AADays("months", arguments) {}
    long Interval(STime const& from, STime const& to) const override;
};

}  // namespace weft
