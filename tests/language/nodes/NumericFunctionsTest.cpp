/*
 * Checks arithmetic, negation, comparison and the numeric functions by evaluating expression texts
 * through the installed language. Each table pairs an expression with the exact text it must
 * yield, because results travel between functions as text and their rounding is part of the
 * behaviour. The tests also vary the context, since some functions answer differently for the
 * document root, a hidden note or no note at all.
 */
#include <gtest/gtest.h>

#include <string>

#include "foundation/time/TimeSettings.h"
#include "language/Language.h"
#include "model/expressions/Action.h"
#include "model/nodes/Node.h"
#include "tests/language/LanguageNotes.h"

namespace weft {
namespace {

struct Case {
    char const* text;
    char const* value;
};

class NumericExpressions : public test::LanguageNotes {
protected:
    NumericExpressions() {
        // The language has to be installed before any Evaluate call, and the destructor uninstalls
        // it so that it does not stay in place for other fixtures.
        InstallLanguage();
        TimeSettings::SetLocale("en_US");
        TimeSettings::SetTimeZone("GMT+01:00");
        note = Make("Arch");
        note->SetLong("Width", 5);
        note->Set("Tags", "a;b");
        note->Set("Color", "#ff0000");
        note->Set("Checked", "true");
        // In time order the dates run EndDate, StartDate, DueDate. The last two share a day, 3
        // March, and differ only in the hour, which the comparisons below rely on.
        note->Set("StartDate", "2026-03-03T12:00:00+01:00");
        note->Set("EndDate", "2026-03-01T00:00:00+01:00");
        note->Set("DueDate", "2026-03-03T23:00:00+01:00");
    }
    ~NumericExpressions() override { Action::Install(nullptr); }

    void ExpectAll(std::initializer_list<Case> cases, Node const* on) {
        // The expression is printed on failure, since every case in a table reports from this same
        // line.
        for (Case const& each : cases) EXPECT_EQ(Action::Evaluate(on, each.text), each.value) << each.text;
    }

    Node* note = nullptr;
};

// Equality of dates goes by the day: 12:00 and 08:00 on 3 March are equal, although their texts
// differ. That result is possible only if the parentheses pass the date type through. Empty
// parentheses give an empty text.
TEST_F(NumericExpressions, ParenthesesGroupAndKeepTheInnerType) {
    ExpectAll(
        {
            {"(1+2)*3", "9"},
            {"2*(3+4)", "14"},
            {"((1+2))", "3"},
            {"(8-4)-(2-1)", "3"},
            {"()", ""},
            // A date in parentheses still compares as a date, not as a text.
            {"($StartDate) > \"2026-03-01T00:00:00+01:00\"", "true"},
            {"($StartDate) == \"2026-03-03T08:00:00+01:00\"", "true"},
        },
        note);
}

// round takes halves away from zero, ceil keeps the sign of a negative zero, and text that is no
// number counts as 0. From 1,000,000 upwards six digits no longer suffice, so the result switches
// to an exponent, as in 1e+06.
TEST_F(NumericExpressions, NumberFunctionsWriteSixSignificantDigits) {
    ExpectAll(
        {
            {"round(2.5)", "3"},
            {"round(-2.5)", "-3"},
            {"floor(-0.5)", "-1"},
            {"ceil(0.1)", "1"},
            {"ceil(-0.5)", "-0"},
            {"sqrt(2)", "1.41421"},
            {"sqrt(1000000000000)", "1e+06"},
            {"sqrt(abc)", "0"},
            {"sqrt(\"\")", "0"},
            {"log(0)", "-inf"},
            {"log(1)", "0"},
            {"exp(1)", "2.71828"},
            {"abs(-4.5)", "4.5"},
            // The inner result is passed on as its six-digit text, 1.5708.
            {"degrees(radians(90))", "90.0002"},
            {"degrees(3.141592653589793)", "180"},
            {"radians(180)", "3.14159"},
            {"sin(0)", "0"},
            {"cos(0)", "1"},
            {"tan(0)", "0"},
            {"atan(1)", "0.785398"},
            {"sqrt($Width - 1)", "2"},
            {"sqrt(16) + 1", "5"},
        },
        note);
}

// Searching for part of the text accepts both "nan" and "-nan".
TEST_F(NumericExpressions, ResultsOutsideTheRealsAreWrittenAsNotANumber) {
    // The sign a not-a-number carries depends on the processor.
    EXPECT_NE(Action::Evaluate(note, "sqrt(-1)").find("nan"), std::string::npos);
}

TEST_F(NumericExpressions, RandStaysBetweenZeroAndOne) {
    for (int i = 0; i < 20; ++i) {
        // std::stod throws if the result is not a number, which also fails the test.
        double const value = std::stod(Action::Evaluate(note, "rand()"));
        EXPECT_GE(value, 0.0);
        // One itself is allowed because a draw such as 0.9999999 reads as 1 once it is written
        // with six significant digits.
        EXPECT_LE(value, 1.0);
    }
}

// Booleans, lists, colours and dates have no negative and give an empty text. A plain word counts
// as zero, whose negation is written "-0".
TEST_F(NumericExpressions, NegationDependsOnTheOperandType) {
    ExpectAll(
        {
            {"-5", "-5"},
            {"-$Width", "-5"},
            {"-2.5 + 1", "-1.5"},
            {"-0", "-0"},
            {"-abc", "-0"},
            {"-$Checked", ""},
            {"-$Tags", ""},
            {"-$Color", ""},
            {"-$StartDate", ""},
            {"3 - -2", "5"},
        },
        note);
}

// Any spelling of zero is false, as are an empty text, "false" and "never"; other words are true.
// With a Width of 5, "!$Width == 4" negates a false comparison and so gives "true".
TEST_F(NumericExpressions, NotReadsZeroNumbersAsFalse) {
    ExpectAll(
        {
            {"!0", "true"},
            {"!0.0", "true"},
            {"!00", "true"},
            {"!false", "true"},
            {"!\"\"", "true"},
            {"!never", "true"},
            {"!1", ""},
            {"!0.5", ""},
            {"!true", ""},
            {"!abc", ""},
            {"~0", "true"},
            {"!$Checked", ""},
            // "!" binds more loosely than the comparison it precedes.
            {"!$Width == 5", ""},
            {"!$Width == 4", "true"},
        },
        note);
}

// Operands are cut to whole numbers first, so 7.9 acts as 7 and #10 as 16. A zero or absent
// divisor answers 0. The last case needs care because the plain C++ remainder of the smallest
// 32-bit integer by -1 overflows.
TEST_F(NumericExpressions, ModKeepsTheSignOfTheDividend) {
    ExpectAll(
        {
            {"mod(7,3)", "1"},
            {"mod(-7,3)", "-1"},
            {"mod(7,-3)", "1"},
            {"mod(7,0)", "0"},
            {"mod(#10,3)", "1"},
            {"mod(7)", "0"},
            {"mod()", "0"},
            {"mod(7.9,3)", "1"},
            {"mod($Width,2)", "1"},
            {"mod(-2147483648,-1)", "0"},
        },
        note);
}

// Here "true" counts as 1 and an empty text as 0, and zero to the power zero is 1. With an
// argument missing the answer is 0.
TEST_F(NumericExpressions, PowerNeedsAnOrdinaryNote) {
    ExpectAll(
        {
            {"pow(2,10)", "1024"},
            {"pow(10,6)", "1e+06"},
            {"pow(2,-1)", "0.5"},
            {"pow(true,5)", "1"},
            {"pow(\"\",0)", "1"},
            {"pow($Width,2)", "25"},
            {"pow(2)", "0"},
            {"pow()", "0"},
        },
        note);
    // The root still answers, but with 0, while a null context or a hidden note gives an empty
    // text.
    EXPECT_EQ(Action::Evaluate(document->Root(), "pow(2,10)"), "0");
    EXPECT_EQ(Action::Evaluate(nullptr, "pow(2,10)"), "");
    Node* hidden = Make("Gone");
    hidden->Hide(true);
    EXPECT_EQ(Action::Evaluate(hidden, "pow(2,10)"), "");
}

// Numbers and texts include the lower end and exclude the upper, so 1 lies between 1 and 3 but 3
// does not. Dates include both ends and are compared with their time: DueDate at 23:00 lies beyond
// StartDate at 12:00 on the same day, although == would call them equal.
TEST_F(NumericExpressions, BetweenIncludesBothEndsOnlyForDates) {
    ExpectAll(
        {
            {"between(3,1,3)", ""},
            {"between(1,1,3)", "true"},
            {"between(2.9,1,3)", "true"},
            {"between(0,1,3)", ""},
            {"between($Width,5,6)", "true"},
            {"between(b,a,c)", "true"},
            {"between(c,a,c)", ""},
            {"between(a,a,c)", "true"},
            // The texts compare as bytes, so "10" sorts before "9".
            {"between(\"10\",\"1\",\"9\")", "true"},
            {"between($StartDate,$EndDate,$DueDate)", "true"},
            {"between($StartDate,$EndDate,$StartDate)", "true"},
            {"between($StartDate,$StartDate,$DueDate)", "true"},
            {"between($DueDate,$EndDate,$StartDate)", ""},
            {"between($EndDate,$StartDate,$DueDate)", ""},
            {"#between(2,1,3)", "true"},
            {"between(2,1)", ""},
        },
        note);
    // Unlike pow, which gives 0 here, between answers the root with an empty text.
    EXPECT_EQ(Action::Evaluate(document->Root(), "between(2,1,3)"), "");
    EXPECT_EQ(Action::Evaluate(nullptr, "between(2,1,3)"), "");
    Node* hidden = Make("Gone");
    hidden->Hide(true);
    EXPECT_EQ(Action::Evaluate(hidden, "between(2,1,3)"), "");
}

}  // namespace
}  // namespace weft
