/*
 * Checks how binary operators settle on a type for their two operands and compute in it. Most
 * tests are tables: a row pairs an operator with two operands of fixed text and type, Evaluate
 * builds the node, and the resulting text is compared. The plain tests pass a null note and need
 * no document. The fixtures after them supply one, first for comparing colours, then for
 * expressions parsed from text whose types come from a note's attributes. The last test holds the
 * quick look at a note against the full evaluation of the same query.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>

#include "foundation/time/STimeInterval.h"
#include "foundation/time/TimeSettings.h"
#include "language/Language.h"
#include "language/operators/ArithmeticOperators.h"
#include "language/operators/ComparisonOperators.h"
#include "language/operators/LogicalOperators.h"
#include "model/attributes/AttributeType.h"
#include "model/attributes/Props.h"
#include "model/expressions/Action.h"
#include "model/expressions/LogicalResult.h"
#include "model/expressions/MatchList.h"
#include "model/expressions/QueryLook.h"
#include "model/nodes/AliasNode.h"
#include "model/nodes/Node.h"
#include "model/nodes/NoteHold.h"
#include "tests/language/LanguageNotes.h"
#include "tests/model/nodes/NodesFixture.h"

namespace weft {
namespace {

using T = AttributeType;
// An operand of this type leaves the choice to the other one: beside a number it is read as a
// number, and two such operands are joined as text.
constexpr int kAny = AAValue::kAnyType;

// An operand with a fixed text and result type that counts how often it is evaluated.
class Operand : public AAValue {
public:
    // A non-empty error makes the operand invalid, since IsValid looks at nothing else. The
    // counter is borrowed, may be null, and must outlive the operand when given.
    Operand(std::string text, int type, int* evaluations = nullptr, std::string error = {})
        : text_(std::move(text)), type_(type), evaluations_(evaluations) {
        if (!error.empty()) SetError(std::move(error));
    }
    std::string Value(Node const*, MatchList&) override {
        if (evaluations_ != nullptr) ++*evaluations_;
        return text_;
    }
    // Asking for the type is not counted, so an operator may learn the type of its right side and
    // still leave the counter at 0.
    int ResultType(Node const*, MatchList&) const override { return type_; }
    bool IsValid(Node const*) const override { return Error().empty(); }

private:
    std::string text_;
    int type_;
    int* evaluations_;
};

using Maker = std::function<std::unique_ptr<AABinaryOperator>(AAValue*, AAValue*)>;

// Turns an operator class into a value that a table row can hold. The two raw operands are handed
// over to the operator it builds, so callers pass them fresh from new and do not delete them.
template <typename Operator>
Maker Make() {
    return [](AAValue* left, AAValue* right) { return std::make_unique<Operator>(left, right); };
}

struct Side {
    std::string text;
    int type;
};

// Results are compared as text. Truth therefore reads "1" or "0" when two numbers are compared,
// but "true" or the empty text when two texts are.
struct Case {
    char const* what;
    Maker make;
    Side left;
    Side right;
    std::string expected;
};

// Makes new operands on every call, so the same row can be evaluated twice, as the colour test
// does with and without a note.
std::string Evaluate(Case const& c, Node const* note = nullptr) {
    auto node = c.make(new Operand(c.left.text, c.left.type), new Operand(c.right.text, c.right.type));
    MatchList matches;
    return node->Value(note, matches);
}

// Text beats a number on either side: 3 as text plus 4 is 34, and 4 plus 3 as text is 43. An
// untyped 10 beside a number is a number, so 3 - 10 is -7. Numbers print with six significant
// digits, which turns 2 / 3 into 0.666667 and 1234567 into 1.23457e+06, and dividing by zero
// prints inf instead of reporting an error.
TEST(BinaryOperators, ComputeInTheTypeTheOperandsShare) {
    Side const num3{"3", T::kNumber}, num4{"4", T::kNumber};
    // A set drops duplicates, so a;b plus b;c is a;b;c. A list keeps them but skips empty entries,
    // so a;b plus b;;c is a;b;b;c, and taking a from a;b;a removes just the first one. Order
    // matters for equal lists and not for equal sets. The collection must stand on the left to
    // lead: text x plus the set a;b is the plain join xa;b. A text is repeated by a number on
    // either side, with a negative count giving the empty text, while two texts multiplied are
    // joined.
    Case const cases[] = {
        {"add", Make<AAPlus>(), num3, num4, "7"},
        {"divide", Make<AADivide>(), {"10", T::kNumber}, num4, "2.5"},
        {"six digits", Make<AADivide>(), {"2", T::kNumber}, num3, "0.666667"},
        {"by zero", Make<AADivide>(), {"1", T::kNumber}, {"0", T::kNumber}, "inf"},
        {"large", Make<AAMultiply>(), {"1234567", T::kNumber}, {"1", T::kUnsigned}, "1.23457e+06"},
        {"subtract", Make<AAMinus>(), num3, {"10", kAny}, "-7"},
        {"hex", Make<AAPlus>(), {"#1a", T::kNumber}, {"1", T::kNumber}, "27"},
        {"quoted number", Make<AAPlus>(), {"\"2\"", T::kNumber}, {"1", T::kNumber}, "3"},
        {"numbers equal", Make<AAEqual>(), num3, num3, "1"},
        {"numbers differ", Make<AAEqual>(), num3, num4, "0"},
        {"numbers order", Make<AALessEqual>(), num4, num3, "0"},
        {"numbers or", Make<AAOr>(), {"0", T::kNumber}, {"0", T::kNumber}, "0"},
        {"numbers and", Make<AAAnd>(), num3, {"2", T::kNumber}, "1"},
        {"texts equal", Make<AAEqual>(), {"abc", T::kString}, {"abc", T::kString}, "true"},
        {"texts differ", Make<AAEqual>(), {"abc", T::kString}, {"abd", T::kString}, ""},
        {"texts unequal", Make<AANotEqual>(), {"abc", T::kString}, {"abd", T::kString}, "true"},
        {"texts order by bytes", Make<AALess>(), {"B", T::kString}, {"a", T::kString}, "true"},
        {"text wins on the left", Make<AAPlus>(), {"3", T::kString}, num4, "34"},
        {"text wins on the right", Make<AAPlus>(), num4, {"3", T::kString}, "43"},
        {"untyped join", Make<AAPlus>(), {"a", kAny}, {"b", kAny}, "ab"},
        {"text minus", Make<AAMinus>(), {"a", kAny}, {"b", kAny}, "a-b"},
        {"text divide joins", Make<AADivide>(), {"a", T::kString}, {"b", T::kString}, "ab"},
        {"count times text", Make<AAMultiply>(), num3, {"ab", T::kString}, "ababab"},
        {"text times count", Make<AAMultiply>(), {"ab", T::kString}, {"2", T::kNumber}, "abab"},
        {"text times text", Make<AAMultiply>(), {"a", T::kString}, {"b", T::kString}, "ab"},
        {"empty times text", Make<AAMultiply>(), {"", T::kString}, {"b", T::kString}, "b"},
        {"negative count", Make<AAMultiply>(), {"-2", T::kNumber}, {"ab", T::kString}, ""},
        {"set union", Make<AAPlus>(), {"a;b", T::kSet}, {"b;c", T::kString}, "a;b;c"},
        {"set difference", Make<AAMinus>(), {"a;b;c", T::kSet}, {"b", T::kString}, "a;c"},
        {"list append", Make<AAPlus>(), {"a;b", T::kList}, {"b;;c", T::kString}, "a;b;b;c"},
        {"list difference", Make<AAMinus>(), {"a;b;a", T::kList}, {"a", T::kString}, "b;a"},
        {"sets equal", Make<AAEqual>(), {"a;b", T::kSet}, {"b;a", T::kSet}, "true"},
        {"sets of other sizes", Make<AAEqual>(), {"a;b", T::kSet}, {"a", T::kSet}, ""},
        {"lists differ", Make<AAEqual>(), {"a;b", T::kList}, {"b;a", T::kList}, ""},
        {"set on the right of text", Make<AAPlus>(), {"x", T::kString}, {"a;b", T::kSet}, "xa;b"},
        {"Boolean plus", Make<AAPlus>(), {"", T::kBoolean}, {"yes", T::kString}, "true"},
        {"Boolean minus", Make<AAMinus>(), {"true", T::kBoolean}, {"", T::kBoolean}, ""},
        {"Boolean equal by truth", Make<AAEqual>(), {"true", T::kBoolean}, {"yes", T::kString}, "true"},
        {"Boolean unequal by text", Make<AANotEqual>(), {"true", T::kBoolean}, {"yes", T::kString}, "true"},
        {"untyped and Boolean", Make<AAAnd>(), {"0", kAny}, {"true", T::kBoolean}, ""},
        {"or falls back", Make<AAOr>(), {"", T::kString}, {"x", T::kString}, "x"},
        {"or keeps a true left", Make<AAOr>(), {"abc", T::kString}, {"x", T::kString}, "abc"},
        {"or on sets", Make<AAOr>(), {"0", T::kSet}, {"a;b", T::kSet}, "a;b"},
        {"and on texts", Make<AAAnd>(), {"a", T::kString}, {"b", T::kString}, "true"},
        {"and on lists", Make<AAAnd>(), {"a", T::kList}, {"never", T::kList}, ""},
        {"font", Make<AAPlus>(), {"Arial", T::kFont}, {"Helvetica", T::kFont}, ""},
        {"url and colour", Make<AAPlus>(), {"u", T::kURL}, {"c", T::kColor}, "uc"},
        {"colours by text", Make<AAEqual>(), {"red", T::kColor}, {"red", T::kColor}, "true"},
        {"colours order joins", Make<AALess>(), {"red", T::kColor}, {"blue", T::kColor}, "redblue"},
        {"sets do not order", Make<AALess>(), {"a", T::kSet}, {"b", T::kSet}, ""},
    };
    // In the Boolean rows == compares truth and != compares text. The pair true and yes therefore
    // satisfies both, and one result cannot be had by negating the other.
    for (auto const& c : cases) EXPECT_EQ(Evaluate(c), c.expected) << c.what;
}

TEST(BinaryOperators, IntervalsCountSecondsAndAPlainNumberIsSeconds) {
    // An hour is 3600 seconds, so adding 30 gives 3630, and taking away the text 60 gives 3540,
    // read as seconds too. The expected texts come from STimeInterval itself, which pins the
    // arithmetic here and leaves the format open.
    Side const hour{"1 hour", T::kInterval};
    Case const cases[] = {
        {"plus seconds", Make<AAPlus>(), hour, {"30", T::kNumber}, STimeInterval(3630).ToString()},
        {"doubled", Make<AAMultiply>(), hour, {"2", T::kNumber}, STimeInterval(7200).ToString()},
        {"halved", Make<AADivide>(), hour, {"2", T::kNumber}, STimeInterval(1800).ToString()},
        {"less", Make<AAMinus>(), hour, {"60", T::kString}, STimeInterval(3540).ToString()},
        {"equal", Make<AAEqual>(), hour, {"3600", T::kInterval}, "true"},
        {"ordered", Make<AAGreater>(), hour, {"3599", T::kInterval}, "true"},
    };
    for (auto const& c : cases) EXPECT_EQ(Evaluate(c), c.expected) << c.what;
}

TEST(BinaryOperators, DatesCompareByDayAndNeverComesFirst) {
    // Equality looks at the day alone, and <= accepts equality, so 20:00 <= 08:00 holds within one
    // day. The strict < and > go by the time as well, which makes 08:00 both equal to 20:00 and
    // less than it.
    Side const morning{"2026-03-04 08:00", T::kDate}, evening{"2026-03-04 20:00", T::kDate};
    // On the left of a real date, never behaves as the later one: > and >= hold, < and <= do not.
    Side const nextDay{"2026-03-05 08:00", T::kDate}, never{"never", T::kDate};
    // A text on the right is read as a date when the left is one, so March 5 minus the text for
    // March 1 gives 4 days. Combining dates with and or or answers "1" or "0", unlike the
    // comparisons, and an empty date counts as false.
    Case const cases[] = {
        {"same day ==", Make<AAEqual>(), morning, evening, "true"},
        {"same day !=", Make<AANotEqual>(), morning, evening, ""},
        {"other day ==", Make<AAEqual>(), morning, nextDay, ""},
        {"same day <=", Make<AALessEqual>(), evening, morning, "true"},
        {"same day < by time", Make<AALess>(), morning, evening, "true"},
        {"same day > by time", Make<AAGreater>(), morning, evening, ""},
        {"never <", Make<AALess>(), never, morning, ""},
        {"never >", Make<AAGreater>(), never, morning, "true"},
        {"never >=", Make<AAGreaterEqual>(), never, morning, "true"},
        {"never <=", Make<AALessEqual>(), never, morning, ""},
        {"days between", Make<AAMinus>(), nextDay, {"2026-03-01 08:00", T::kString}, "4"},
        {"and of dates", Make<AAAnd>(), morning, {"", T::kString}, "0"},
        {"or of dates", Make<AAOr>(), {"", T::kDate}, morning, "1"},
    };
    for (auto const& c : cases) EXPECT_EQ(Evaluate(c), c.expected) << c.what;
}

TEST(BinaryOperators, DatesMoveByOffsetsAndIntervals) {
    MatchList matches;
    STime const start = STime::For("2026-03-04 08:00");
    // Applies an operator to the fixed start date and the given right operand. The text it returns
    // is a count of seconds, not a formatted date.
    auto seconds = [&](Maker const& make, Side right) {
        auto node = make(new Operand("2026-03-04 08:00", T::kDate), new Operand(right.text, right.type));
        return node->Value(nullptr, matches);
    };
    // The cast to an integer makes to_string print no decimals, matching the whole seconds that
    // the operators return.
    auto whole = [](STime const& date) {
        return std::to_string(static_cast<long long>(date.SecondsSince1970()));
    };
    // A text or a plain number is an offset as STime::Add reads it, and minus behaves like the
    // same offset with its sign turned. An interval is a count of seconds instead: a 90 of that
    // type moves the date by a minute and a half.
    EXPECT_EQ(seconds(Make<AAPlus>(), {"2 weeks", T::kString}), whole(start.Add("2 weeks")));
    EXPECT_EQ(seconds(Make<AAPlus>(), {"3", T::kNumber}), whole(start.Add("3")));
    EXPECT_EQ(seconds(Make<AAPlus>(), {"1 hour", T::kInterval}), whole(start.AddSeconds(3600)));
    EXPECT_EQ(seconds(Make<AAMinus>(), {"1 week", T::kString}), whole(start.Add("-1 week")));
    EXPECT_EQ(seconds(Make<AAMinus>(), {"90", T::kInterval}), whole(start.AddSeconds(-90)));
    // The result reads back as the moment it names.
    EXPECT_TRUE(STime::For(seconds(Make<AAPlus>(), {"1 day", T::kString})).SameDayAs(start.Add("1")));
}

TEST(BinaryOperators, SkipTheRightSideWhenTheLeftDecides) {
    // The right operand gets the text 1 in every row, so a row gives just its type.
    struct Skip {
        char const* what;
        Maker make;
        Side left;
        int rightType;
        std::string expected;
    } const cases[] = {
        {"or of numbers", Make<AAOr>(), {"2", T::kNumber}, T::kNumber, "1"},
        {"and of numbers", Make<AAAnd>(), {"0", T::kNumber}, T::kNumber, "0"},
        {"or of Booleans", Make<AAOr>(), {"true", T::kBoolean}, T::kBoolean, "true"},
        {"and of Booleans", Make<AAAnd>(), {"", T::kBoolean}, T::kBoolean, ""},
        {"plus of Booleans", Make<AAPlus>(), {"true", T::kBoolean}, T::kBoolean, "true"},
        {"or of texts", Make<AAOr>(), {"x", T::kString}, T::kString, "x"},
        {"or of dates", Make<AAOr>(), {"2026-03-04", T::kDate}, T::kDate, "1"},
    };
    for (auto const& c : cases) {
        // Declared before the node because the right operand keeps a pointer to it; the node is
        // then destroyed first.
        int evaluations = 0;
        auto node =
            c.make(new Operand(c.left.text, c.left.type), new Operand("1", c.rightType, &evaluations));
        MatchList matches;
        EXPECT_EQ(node->Value(nullptr, matches), c.expected) << c.what;
        EXPECT_EQ(evaluations, 0) << c.what;
    }
}

TEST(BinaryOperators, SharedTypeFollowsTheLeftOperand) {
    // A left date or Boolean keeps its type against a text or set on the right, but a left text
    // gives way to an interval. An untyped side takes the type of the other. Pairs with nothing in
    // common, such as a number and a date or a colour and a URL, share kAny, under which plus
    // joins the texts.
    struct Typing {
        int left;
        int right;
        int shared;
    } const cases[] = {
        {T::kBoolean, T::kSet, T::kBoolean},
        {kAny, T::kBoolean, T::kBoolean},
        {T::kDate, T::kString, T::kDate},
        {T::kString, T::kDate, T::kString},
        {T::kNumber, T::kDate, kAny},
        {T::kNumber, T::kUnsigned, T::kNumber},
        {T::kUnsigned, kAny, T::kUnsigned},
        {kAny, T::kNumber, T::kNumber},
        {T::kInterval, T::kNumber, T::kInterval},
        {T::kString, T::kInterval, T::kInterval},
        {T::kString, T::kColor, kAny},
        {T::kInterval, T::kList, kAny},
        {T::kList, T::kSet, T::kList},
        {T::kColor, kAny, T::kColor},
        {T::kColor, T::kURL, kAny},
        {kAny, T::kFont, T::kFont},
    };
    for (auto const& c : cases) {
        AAPlus node(new Operand("", c.left), new Operand("", c.right));
        MatchList matches;
        EXPECT_EQ(node.ArgumentType(nullptr, matches), c.shared) << c.left << " " << c.right;
    }
    // The type of the result is separate from the shared type: comparing two numbers is done in
    // numbers and still reports a Boolean.
    AALess less(new Operand("", T::kNumber), new Operand("", T::kNumber));
    MatchList matches;
    EXPECT_EQ(less.ResultType(nullptr, matches), T::kBoolean);
}

TEST(BinaryOperators, RepetitionPastTheSizeLimitIsAnError) {
    constexpr std::size_t kLimit = AAMultiply::kRepetitionLimit;
    // The limit is inclusive and counts characters of the result. This many copies of the four in
    // abcd come to exactly kLimit, which needs a limit divisible by 4, while the same count of
    // abcde is a quarter over it.
    std::string const exactly = std::to_string(kLimit / 4);
    struct Case {
        // Each pair goes to a single AAMultiply in the loop, which takes it over, so a row can be
        // used only once.
        AAValue* left;
        AAValue* right;
        std::size_t size;  // of the repetition, or 0 for the error
    };
    Case const cases[] = {
        {new Operand("abcd", T::kString), new Operand(exactly, T::kNumber), kLimit},
        {new Operand(exactly, T::kNumber), new Operand("abcde", T::kString), 0},
        {new Operand("abc", T::kString), new Operand("100000000", T::kNumber), 0},
        {new Operand("x", T::kString), new Operand("2147483647", T::kNumber), 0},
        // The error repeated is the error, not a longer text.
        {new Operand(AAMultiply::kTextTooLong, T::kString), new Operand("3", T::kNumber), 0},
    };
    for (Case const& each : cases) {
        AAMultiply node(each.left, each.right);
        MatchList matches;
        std::string const text = node.Value(nullptr, matches);
        if (each.size == 0)
            EXPECT_EQ(text, AAMultiply::kTextTooLong);
        else
            EXPECT_EQ(text.size(), each.size);
    }
}

TEST(BinaryOperators, AMissingOrInvalidOperandIsReported) {
    MatchList matches;
    // Either side may be null at construction. The node is then invalid, and its value is a fixed
    // message instead of whatever the other side holds.
    AAPlus missing(new Operand("a", T::kString), nullptr);
    EXPECT_FALSE(missing.IsValid(nullptr));
    EXPECT_EQ(missing.Value(nullptr, matches), "syntax error");
    AAMinus minus(nullptr, new Operand("a", T::kString));
    EXPECT_EQ(minus.Value(nullptr, matches), "syntax error");

    // The left error is reported when both operands have one; the right error shows only when the
    // left has none.
    AAPlus both(new Operand("x", T::kNumber, nullptr, "left is wrong"),
                new Operand("y", T::kNumber, nullptr, "right is wrong"));
    EXPECT_FALSE(both.IsValid(nullptr));
    EXPECT_EQ(both.Error(), "left is wrong");
    // Not valid, so untyped: the texts are joined rather than added.
    EXPECT_EQ(both.Value(nullptr, matches), "xy");
    AAPlus right(new Operand("x", T::kNumber), new Operand("y", T::kNumber, nullptr, "right is wrong"));
    EXPECT_EQ(right.Error(), "right is wrong");
}

TEST(BinaryOperators, ReadAsAWholeNumberTruncatedTowardZero) {
    MatchList matches;
    AADivide negative(new Operand("-7", T::kNumber), new Operand("2", T::kNumber));
    // -7 / 2 is -3.5, which is cut to -3 where rounding down would give -4. Infinity fits no whole
    // number and reads as 0.
    EXPECT_EQ(negative.GetNum(nullptr, matches), -3);
    AADivide infinite(new Operand("1", T::kNumber), new Operand("0", T::kNumber));
    EXPECT_EQ(infinite.GetNum(nullptr, matches), 0);
}

TEST(BinaryOperators, ComposingHandsOperandsOver) {
    // The parser moves an operand from one operator to another; nothing is freed twice.
    auto* three = new Operand("3", T::kNumber);
    // Starts without a right operand, as 1 + 3 is rebuilt into 1 + 2 * 3.
    auto times = std::make_unique<AAMultiply>(new Operand("2", T::kNumber), nullptr);
    AAPlus plus(new Operand("1", T::kNumber), three);
    // Between this call and the next, both operators point to the same operand. SetRight must
    // therefore not free the operand it replaces, or the 3 now held by the multiplication would be
    // gone when the sum lets go of it.
    times->SetRight(plus.Right());
    // Ownership of the multiplication passes to the sum, hence release and not get. The result is
    // 1 + 6 = 7.
    plus.SetRight(times.release());
    MatchList matches;
    EXPECT_EQ(plus.Value(nullptr, matches), "7");
    EXPECT_EQ(plus.Left()->Value(nullptr, matches), "1");
}

class ColourOperators : public test::DocumentTest {};

// With a note at hand the operators compare the colours that the texts name, so #FF0000 and
// #ff0000 are equal and != gives the empty text for them. As bare texts they differ.
TEST_F(ColourOperators, EqualWhenTheNamesStandForOneColour) {
    Node* note = Node::Create("Note", document->Root());
    Case const cases[] = {
        {"hex in two cases", Make<AAEqual>(), {"#FF0000", T::kColor}, {"#ff0000", T::kColor}, "true"},
        {"hex in two cases differ", Make<AANotEqual>(), {"#FF0000", T::kColor}, {"#ff0000", T::kColor}, ""},
        {"two colours", Make<AAEqual>(), {"#FF0000", T::kColor}, {"#0000FF", T::kColor}, ""},
        {"two colours differ", Make<AANotEqual>(), {"#FF0000", T::kColor}, {"#0000ff", T::kColor}, "true"},
    };
    for (auto const& c : cases) EXPECT_EQ(Evaluate(c, note), c.expected) << c.what;
    // Without a note only the texts are compared.
    EXPECT_EQ(Evaluate(cases[0]), "");
}

class OperatorExpressions : public test::LanguageNotes {
protected:
    OperatorExpressions() {
        // The language has to be in place before a test parses or evaluates an expression. The
        // fixed locale and time zone keep the reading of dates independent of the machine.
        InstallLanguage();
        TimeSettings::SetLocale("en_US");
        TimeSettings::SetTimeZone("GMT+01:00");
    }
    // Action::Install is static, so what was installed would outlive the fixture. This body runs
    // before the base class takes down the document.
    ~OperatorExpressions() override { Action::Install(nullptr); }
};

TEST_F(OperatorExpressions, AttributeTypesChooseTheComputation) {
    Node* note = Make("Arch");
    note->Set("Tags", "a;b");
    note->Set("MyList", "a;b;a");
    note->SetLong("Width", 3);
    note->Set("StartDate", "2026-03-04T08:00:00+01:00");
    note->Set("Checked", "true");
    // The types come from the attributes: $Tags acts as a set and $MyList as a list, so adding b;c
    // to the tags a;b drops the second b, while $MyList + $Tags keeps all five entries. A quoted
    // number is text, which makes $Width + "1" the join 31. The bare word b stands for its own
    // text, and & binds more loosely than == and >.
    struct Expression {
        char const* text;
        char const* value;
    } const cases[] = {
        {"$Tags + \"b;c\"", "a;b;c"},
        {"$Tags - b", "a"},
        {"$Tags == \"b;a\"", "true"},
        {"$MyList - \"a\"", "b;a"},
        {"$MyList + $Tags", "a;b;a;a;b"},
        {"$MyList == \"a;a;b\"", ""},
        {"$Width * 2", "6"},
        {"$Width / 0", "inf"},
        {"3 * \"ab\"", "ababab"},
        {"\"ab\" * $Width", "ababab"},
        {"$Width + \"1\"", "31"},
        {"$StartDate == \"2026-03-04T20:00:00+01:00\"", "true"},
        {"$StartDate < \"2026-03-04T20:00:00+01:00\"", "true"},
        {"$Name == \"Arch\" & $Width > 2", "true"},
        {"$Name == \"Arch\" & $Width > 3", ""},
        {"$Checked + \"\"", "true"},
        {"\"\" | \"fallback\"", "fallback"},
        {"$Name | \"fallback\"", "Arch"},
    };
    for (auto const& c : cases) EXPECT_EQ(Action::Evaluate(note, c.text, false), c.value) << c.text;
}

// A pass answers most notes from a look at their own values; wherever a look answers, it
// answers as the query evaluates, and it stops answering once the document's names change.
TEST_F(OperatorExpressions, AQueryLookAnswersAsTheQueryEvaluatesOrNotAtAll) {
    Node* red = Make("Red");
    red->Set("Color", "red");
    Node* blue = Make("Blue");
    blue->Set("Color", "blue");
    blue->SetLong("Width", 3);
    Node* plain = Make("Plain");
    Node* heir = Make("Heir");
    // The heir has no colour of its own and takes red from its prototype, which a look at its own
    // values would miss.
    heir->SetPrototype(red);
    Node* alias = AliasNode::CreateFor(red);
    ASSERT_NE(alias, nullptr);
    // How many of the notes below a look answers; none without a look. An alias is left to the
    // evaluation, and so is a note with a prototype unless the attribute does not inherit.
    struct Query {
        char const* text;
        int answered;
    } const queries[] = {
        {"$Color==\"red\"", 4},    {"$Color!=\"red\"", 4},
        {"$Width==\"3\"", 5},  // a number compared with a text compares texts
        {"$Name==\"Red\"", 0},     {"$Created==\"never\"", 0},
        {"$Checked==\"true\"", 0}, {"$Tags==\"a;b\"", 0},
        {"\"red\"==$Color", 0},    {"$Color(parent)==\"red\"", 0},
    };
    Node* const notes[] = {red, blue, plain, heir, alias, document->Root()};
    // The inner block ends the hold before the answer is asked for, so Look has to keep whatever
    // Answer needs and cannot lean on the hold.
    auto answer = [](QueryLook& look, Node const* note) {
        {
            NoteHold hold(note);
            look.Look(hold);
        }
        return look.Answer();
    };
    for (Query const& query : queries) {
        std::unique_ptr<AAValue> tree = Action::Parse(query.text, false);
        ASSERT_NE(tree, nullptr) << query.text;
        // The look is made with one note and then used on all of them, so its answers must not
        // depend on which note that was.
        std::unique_ptr<QueryLook> look = tree->LookFor(plain);
        EXPECT_EQ(look != nullptr, query.answered > 0) << query.text;
        if (!look) continue;
        int answered = 0;
        for (Node const* note : notes) {
            std::optional<bool> const holds = answer(*look, note);
            // No value means the look leaves this note to the evaluation, which is allowed; a
            // wrong answer is not.
            if (!holds) continue;
            ++answered;
            EXPECT_EQ(*holds, LogicalResult(tree->Value(note, matches)).IsTrue())
                << query.text << " " << note->Name();
        }
        EXPECT_EQ(answered, query.answered) << query.text;
    }
    std::unique_ptr<AAValue> tree = Action::Parse("$Color==\"red\"", false);
    std::unique_ptr<QueryLook> look = tree->LookFor(plain);
    ASSERT_NE(look, nullptr);
    EXPECT_EQ(answer(*look, plain), std::optional<bool>(false));
    // A new default is a change of value, not of names, so the look made earlier stays usable. It
    // must read the default afresh: the plain note sets no colour, and its answer turns from false
    // to true.
    document->SetDefaultValue("Color", "red");
    EXPECT_EQ(answer(*look, plain), std::optional<bool>(true));
    // Adding an attribute changes the names, and from then on the look declines even the red note,
    // whose own colour has not changed.
    document->AttributeStorage()->CreateBasicAttribute("Fresh");
    EXPECT_EQ(answer(*look, red), std::nullopt);
}

}  // namespace
}  // namespace weft
