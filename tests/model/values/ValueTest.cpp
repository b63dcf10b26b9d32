/*
 * Pins down how values convert, clone and compare, and how string values compile and evaluate
 * their text as code. The first tests need no set-up; the later ones install a fake
 * ActionLanguage, which string values reach through Action, and must uninstall it before the
 * language object goes. The fakes pick their behaviour by the text they get, so one language can
 * drive success, a missing tree and an exception. The last test has two threads meet inside one
 * evaluation to prove that a shared value holds no lock while evaluating.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "foundation/graphics/PColor.h"
#include "foundation/graphics/SRect.h"
#include "foundation/time/STime.h"
#include "foundation/time/STimeInterval.h"
#include "foundation/transformers/Transformer.h"
#include "model/expressions/Action.h"
#include "model/expressions/MatchList.h"
#include "model/values/ColorValue.h"
#include "model/values/StringValue.h"
#include "model/values/Value.h"

namespace weft {
namespace {

TEST(SharedValues, CloningTheSharedTrueRaisesItsCount) {
    Value const* shared = Value::True();
    int before = Value::Count();
    // The clone of a shared constant is the constant itself with one more reference, so Delete
    // below gives back just that reference and the constant lives on.
    Value const* clone = shared->Clone();
    EXPECT_EQ(clone, shared);
    clone->Delete();
    EXPECT_EQ(Value::Count(), before);
    EXPECT_TRUE(shared->AsBoolean());  // still alive
    EXPECT_EQ(shared->AsString(), "true");
}

TEST(SharedValues, PlainKindsCopyAndEveryCopyIsFreed) {
    int before = Value::Count();
    {
        ValueRef a = Value::ForInt(7);
        // Clone makes a second object for a plain number, while copying the ValueRef further down
        // only adds a reference to the first. Both objects must be gone after the scope.
        ValueRef b = ValueRef::Adopt(a->Clone());
        EXPECT_NE(a.get(), b.get());
        ValueRef c = a;  // another reference to the same value
        EXPECT_EQ(c.get(), a.get());
    }
    EXPECT_EQ(Value::Count(), before);
}

TEST(Conversions, StringTruthAndNumbers) {
    // Just these exact texts are false. The match respects case and does not read a number, so
    // "False" and "0.0" in the next list are true.
    for (auto const* text : {"0", "false", ""})
        EXPECT_FALSE(Value::Create(std::string(text))->AsBoolean()) << text;
    for (auto const* text : {"FALSE", "no", "0.0", "False"})
        EXPECT_TRUE(Value::Create(std::string(text))->AsBoolean()) << text;
    // Leading spaces are skipped and reading stops at the unit, so "kg" alone gives 0. As a whole
    // number -12.5 loses its fraction, without the rounding that double values get.
    ValueRef s = Value::Create(std::string("  -12.5kg"));
    EXPECT_EQ(s->AsLong(), -12);
    EXPECT_DOUBLE_EQ(s->AsDouble(), -12.5);
    EXPECT_EQ(Value::Create(std::string("kg"))->AsDouble(), 0);
}

TEST(Conversions, DoublesRoundHalfUpTowardZero) {
    // The expected longs follow from adding a half and cutting toward zero: 2.5 becomes 3.0 and
    // gives 3, -2.7 becomes -2.2 and gives -2, and -3.2 becomes -2.7 and also gives -2.
    struct Case {
        double x;
        long asLong;
        // Negative numbers give 0 here instead of wrapping to a huge unsigned value.
        unsigned long asUnsigned;
    } const cases[] = {{2.5, 3, 3}, {-2.5, -2, 0}, {-2.7, -2, 0}, {-3.2, -2, 0}, {0.49, 0, 0}};
    for (auto const& c : cases) {
        ValueRef v = Value::ForDouble(c.x);
        EXPECT_EQ(v->AsLong(), c.asLong) << c.x;
        EXPECT_EQ(v->AsUnsignedLong(), c.asUnsigned) << c.x;
    }
    // NaN counts as true because it is not equal to zero, though as a whole number it gives 0.
    EXPECT_TRUE(Value::ForDouble(std::nan(""))->AsBoolean());
    EXPECT_EQ(Value::ForDouble(std::nan(""))->AsLong(), 0);
}

TEST(Conversions, ColoursAreTrueUnlessBlackOrNormal) {
    ValueRef red = Value::ForColor("red");
    EXPECT_EQ(red->AsColor(), PColor(0, 0, 0));  // names are not known to the colour parser
    // The text decides, not the parsed colour: "red" and "black" both parse to black, yet only
    // "red" is true.
    EXPECT_TRUE(red->AsBoolean());
    EXPECT_FALSE(Value::ForColor("normal")->AsBoolean());
    EXPECT_FALSE(Value::ForColor("black")->AsBoolean());
    EXPECT_FALSE(Value::ForColor("")->AsBoolean());
    EXPECT_TRUE(Value::ForColor("#010000")->AsBoolean());
    // The whole number follows the truth value, so a true colour gives 1.
    EXPECT_EQ(red->AsLong(), 1);
}

TEST(Conversions, RectanglesAndTheNeverDateAreFalse) {
    EXPECT_FALSE(Value::ForRectangle(SRect(0, 0, 0, 0))->AsBoolean());
    EXPECT_FALSE(Value::Never()->AsBoolean());
}

TEST(Clone, ColoursComeBackAsStrings) {
    ValueRef colour = Value::ForColor("red");
    // The clone keeps the text but not the class, so code that looks for a ColorValue will not
    // find one in a copy.
    ValueRef copy = ValueRef::Adopt(colour->Clone());
    EXPECT_EQ(dynamic_cast<ColorValue const*>(copy.get()), nullptr);
    EXPECT_NE(dynamic_cast<StringValue const*>(copy.get()), nullptr);
    EXPECT_EQ(copy->AsString(), "red");
}

TEST(Compare, EachKindOrdersByItsOwnRule) {
    // Whole numbers compare by size, so 2 comes before 10; the string case below orders the same
    // kind of digits as text and puts "10" before "2".
    EXPECT_LT(Value::ForInt(2)->compare(*Value::ForInt(10)), 0);
    EXPECT_GT(Value::ForDouble(2.5)->compare(*Value::ForInt(2)), 0);
    // NaN compares as 0 against a number, so a result of 0 does not prove that two values are
    // equal.
    EXPECT_EQ(Value::ForDouble(std::nan(""))->compare(*Value::ForInt(2)), 0);
    EXPECT_LT(Value::Create(std::string("10"))->compare(*Value::Create(std::string("2"))), 0);  // as text
    EXPECT_GT(Value::ForUnsigned(5)->compare(*Value::ForInt(3)), 0);
    // Colours order their texts backwards.
    EXPECT_GT(Value::ForColor("a")->compare(*Value::ForColor("b")), 0);
    // Rectangles compare top edge first.
    EXPECT_LT(Value::ForRectangle(SRect(50, 1, 60, 2))->compare(*Value::ForRectangle(SRect(0, 5, 10, 10))),
              0);
    // The never date sorts after every real date.
    ValueRef someday = Value::ForDate(STime(1000000000.0));
    // Tested from both sides, because the never date can be the value asked or the one it is
    // compared with.
    EXPECT_LT(someday->compare(Value::Never()), 0);
    EXPECT_GT(Value::Never()->compare(someday.get()), 0);
    // An interval compares with a plain number by its seconds: 60 against 61.
    EXPECT_LT(Value::ForInterval(STimeInterval(60))->compare(*Value::ForInt(61)), 0);
}

TEST(Compare, DatesAreEqualOnTheSameDay) {
    ValueRef a = Value::ForDate(STime(5, 1, 2020, 9, 0, 0));
    ValueRef b = Value::ForDate(STime(5, 1, 2020, 18, 0, 0));
    // equal looks at the calendar day while compare looks at the time, so 9:00 and 18:00 on one
    // day are equal and still have an order. One cannot stand in for the other.
    EXPECT_TRUE(a->equal(b.get()));
    EXPECT_NE(a->compare(b.get()), 0);
}

TEST(Compare, StringsThroughATransformer) {
    TransformerLowerCase lower;
    ValueRef a = Value::Create(std::string("apple"));
    ValueRef b = Value::Create(std::string("Banana"));
    // As plain text a capital B comes before a small a, so "apple" is greater. Lowered, "apple"
    // comes before "banana" and the sign turns.
    EXPECT_GT(a->compare(b.get()), 0);
    EXPECT_LT(a->compare(b.get(), &lower), 0);
    // Equal images fall back on the texts themselves.
    EXPECT_GT(a->compare(Value::Create(std::string("Apple")).get(), &lower), 0);
    // An empty image sorts last.
    TransformerLastWord last;
    // Three spaces have no last word, so their image is empty and sorts after "apple".
    EXPECT_GT(Value::Create(std::string("   "))->compare(a.get(), &last), 0);
}

class FakeAction : public Action {
public:
    static inline int alive = 0;
    FakeAction() { ++alive; }
    ~FakeAction() override { --alive; }
    void Apply(Node*, MatchList&) override {}
};

class FakeTree : public AAValue {
public:
    explicit FakeTree(std::string text) : text_(std::move(text)) {}
    std::string Value(Node const*, MatchList&) override {
        // The text "throw" makes evaluation itself fail, after parsing has succeeded; other texts
        // come back in brackets, which proves that the tree was asked.
        if (text_ == "throw") throw std::runtime_error("boom");
        return "[" + text_ + "]";
    }

private:
    std::string text_;
};

class FakeLanguage : public ActionLanguage {
public:
    std::shared_ptr<Action> Compile(std::string const& text) override {
        // Fails the compile by exception, to reach the fallback that gives an action which does
        // nothing.
        if (text == "bad") throw std::runtime_error("cannot compile");
        return std::make_shared<FakeAction>();
    }
    std::unique_ptr<AAValue> ParseExpression(std::string const& text, bool) override {
        // A null tree stands for text that cannot be parsed, a different failure from the
        // exception thrown during evaluation.
        if (text == "(") return nullptr;
        return std::make_unique<FakeTree>(text);
    }
};

class StringActions : public ::testing::Test {
protected:
    void SetUp() override { Action::Install(&language_); }
    void TearDown() override { Action::Install(nullptr); }
    FakeLanguage language_;
};

TEST_F(StringActions, EvaluatesAndReportsFailures) {
    EXPECT_EQ(Value::Create(std::string("x"))->EvaluateFor(nullptr), "[x]");
    // The same unparsable text gives an empty string through a value but an error message that
    // quotes it through Action::Evaluate. An exception from the tree is caught and becomes "syntax
    // error".
    EXPECT_EQ(Value::Create(std::string("("))->EvaluateFor(nullptr), "");
    EXPECT_EQ(Value::Create(std::string("throw"))->EvaluateFor(nullptr), "syntax error");
    EXPECT_EQ(Action::Evaluate(nullptr, "(", false), "syntax error: (");
}

TEST_F(StringActions, ClonesShareTheCompiledAction) {
    ValueRef owner = Value::Create(std::string("go"));
    std::shared_ptr<Action> action = owner->AsAgentAction(nullptr);
    ASSERT_TRUE(action);
    // The same pointer comes back on a second request, since FakeLanguage would make a new action
    // for a second compile.
    EXPECT_EQ(owner->AsAgentAction(nullptr), action);  // compiled once
    ValueRef clone = ValueRef::Adopt(owner->Clone());
    // The clone was made after the compile, so it shares the action already there.
    EXPECT_EQ(clone->AsAgentAction(nullptr), action);
    // A text the language fails on still gives an action: one that does nothing.
    std::shared_ptr<Action> failed = Value::Create(std::string("bad"))->AsAgentAction(nullptr);
    ASSERT_TRUE(failed);
    EXPECT_FALSE(failed->IsValid(nullptr));
}

// The first evaluation waits until a second one of the same text has run; the wait gives up
// after a while, so a second evaluation that cannot start ends the test instead of hanging it.
class Rendezvous {
public:
    std::string Enter() {
        std::unique_lock guard(lock_);
        // The lock is held from the count to the wait, so exactly one caller can be first. Its
        // notify wakes WaitForTheFirst, and the wait then releases the lock so that the second
        // caller can get in.
        if (++entered_ == 1) {
            changed_.notify_all();
            // The predicate guards against spurious wake-ups. The result is false only if five
            // seconds pass with no second caller, and "alone" then fails the test.
            bool met = changed_.wait_for(guard, std::chrono::seconds(5), [this] { return secondDone_; });
            return met ? "met" : "alone";
        }
        // Later callers come through here too and return at once, so the third evaluation, made
        // after the language is uninstalled, answers "second" without waiting.
        secondDone_ = true;
        changed_.notify_all();
        return "second";
    }
    void WaitForTheFirst() {
        std::unique_lock guard(lock_);
        // The predicate also covers a first caller that entered before this wait began; its
        // notification would otherwise be missed.
        changed_.wait(guard, [this] { return entered_ > 0; });
    }

private:
    std::mutex lock_;
    std::condition_variable changed_;
    int entered_ = 0;
    bool secondDone_ = false;
};

class MeetingLanguage : public ActionLanguage {
public:
    // Each tree points at the rendezvous inside the language, so trees must not be used once the
    // language is gone. In the test, shared is declared after language and so is destroyed before
    // it.
    class Tree : public AAValue {
    public:
        explicit Tree(Rendezvous* rendezvous) : rendezvous_(rendezvous) {}
        std::string Value(Node const*, MatchList&) override { return rendezvous_->Enter(); }

    private:
        Rendezvous* rendezvous_;
    };
    std::shared_ptr<Action> Compile(std::string const&) override { return nullptr; }
    std::unique_ptr<AAValue> ParseExpression(std::string const&, bool) override {
        return std::make_unique<Tree>(&rendezvous);
    }

    Rendezvous rendezvous;
};

// A value shared by many notes (a prototype's) is evaluated for each on its own thread; an
// evaluation that reads other notes must not hold the others up.
TEST(StringEvaluation, EvaluationsOfOneValueRunSideBySide) {
    MeetingLanguage language;
    Action::Install(&language);
    ValueRef shared = Value::Create(std::string("$Due"));
    std::string first;
    std::thread a([&] { first = shared->EvaluateFor(nullptr); });
    // Makes sure that thread a is the one waiting in Enter. Without this the main thread could
    // come first, and the two expected answers would be swapped.
    language.rendezvous.WaitForTheFirst();
    std::string second = shared->EvaluateFor(nullptr);
    // The thread writes first, so the string may be read only after the join.
    a.join();
    // The language is a local variable here and no fixture cleans up, so it has to be uninstalled
    // before the test returns.
    Action::Install(nullptr);
    EXPECT_EQ(first, "met");
    EXPECT_EQ(second, "second");
    // With no language installed only a kept tree can answer.
    EXPECT_EQ(shared->EvaluateFor(nullptr), "second");
}

}  // namespace
}  // namespace weft
