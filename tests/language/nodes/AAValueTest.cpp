/*
 * Pins down how the base class of expression nodes reads a value as a number, how nodes chain as
 * arguments, and how long a cached date lasts. A stub node returns fixed text, so the base's own
 * conversions are tested without a note or a parser. The cache test replaces the clock with a
 * pinned time and releases it afterwards.
 */
#include <gtest/gtest.h>

#include "foundation/time/TimeSettings.h"
#include "language/nodes/AAUnaryOperator.h"
#include "model/expressions/AAValue.h"
#include "model/expressions/MatchList.h"

namespace weft {
namespace {

// A node whose value is a fixed text, to exercise the base's readings of it.
class FixedText : public AAValue {
public:
    // The base is initialised before text_, so it receives the text before the move can empty it.
    explicit FixedText(std::string text) : AAValue(text), text_(std::move(text)) {}
    std::string Value(Node const*, MatchList&) override { return text_; }

private:
    std::string text_;
};

struct Reading {
    std::string text;
    double asDouble;
    std::int32_t asNum;
};

// The two readings differ: "true" is 1 only as a double, and # starts a hexadecimal number only
// for the integer. Integers drop the fraction toward zero, stop at 2147483647, and read #ffffffff
// as the 32-bit pattern of -1.
TEST(AAValueReadings, NumbersAreReadFromTheLeadingText) {
    Reading const cases[] = {
        {"", 0, 0},
        {"true", 1, 0},
        {"12abc", 12, 12},
        {"  3.5", 3.5, 3},
        {"-7.9", -7.9, -7},
        {"abc", 0, 0},
        {"#ff", 0, 255},
        {"#", 0, 0},
        {"#zz", 0, 0},
        {"#ffffffff", 0, -1},
        {"99999999999", 99999999999.0, 2147483647},
    };
    for (Reading const& c : cases) {
        FixedText node(c.text);
        MatchList matches;
        EXPECT_DOUBLE_EQ(node.GetDouble(nullptr, matches), c.asDouble) << '"' << c.text << '"';
        EXPECT_EQ(node.GetNum(nullptr, matches), c.asNum) << '"' << c.text << '"';
        EXPECT_EQ(node.NumberFor(c.text), c.asNum) << '"' << c.text << '"';
    }
    // NumberFor reads its argument, not the node's own text: hexadecimal 10 is 16.
    EXPECT_EQ(FixedText("").NumberFor("#10"), 16);
}

// Only the shape is checked, so a lone point or minus passes; a true result does not promise a
// digit.
TEST(AAValueReadings, NumericTextsAreDigitsWithOnePointAndALeadingMinus) {
    std::pair<char const*, bool> const cases[] = {
        {"-12.5", true}, {"", true},       {".", true},    {"-", true},   {"5.", true},
        {"1-2", false},  {"1.2.3", false}, {"1e5", false}, {" 1", false}, {"+5", false},
    };
    FixedText node("");
    for (auto const& [text, numeric] : cases) EXPECT_EQ(node.IsNumeric(text), numeric) << text;
}

TEST(AAValueChain, ANodeOwnsItsSuccessorsAndCountsItsArguments) {
    AAUnaryOperator none("f", nullptr);
    EXPECT_FALSE(none.SingleArgument());
    MatchList matches;
    EXPECT_EQ(none.Value(nullptr, matches), "");

    AAUnaryOperator one("f", new FixedText("a"));
    EXPECT_TRUE(one.SingleArgument());
    EXPECT_EQ(one.Value(nullptr, matches), "a");

    auto* first = new FixedText("a");
    // The operator receives just the head of the chain; the second argument is reached through the
    // first.
    first->SetNext(new FixedText("b"));
    AAUnaryOperator two("f", first);
    EXPECT_FALSE(two.SingleArgument());
    EXPECT_EQ(two.GetArgument()->GetNextArgument()->Token(), "b");
}

TEST(AAValueChain, ALeafKeepsALeftOperandAsItsSuccessorAndIgnoresARightOne) {
    FixedText leaf("x");
    EXPECT_EQ(leaf.Right(), &leaf);
    EXPECT_EQ(leaf.Left(), &leaf);
    leaf.SetRight(nullptr);
    leaf.SetLeft(new FixedText("y"));
    EXPECT_EQ(leaf.GetNextArgument()->Token(), "y");
    EXPECT_EQ(leaf.Priority(), 9999);
}

class DateCacheTest : public ::testing::Test {
protected:
    void SetUp() override { TimeSettings::PinNow(kStart); }
    void TearDown() override { TimeSettings::UnpinNow(); }
    static constexpr double kStart = 1362475230;
};

TEST_F(DateCacheTest, ADateIsKeptForFiveMinutes) {
    AAValue::DateCache cache;
    EXPECT_FALSE(cache.IsCached());
    STime date(1000000.0);
    cache.Set(date);
    // At 300 seconds the entry still counts, at 301 it does not. Age runs from the call to Set,
    // not from the date held.
    TimeSettings::PinNow(kStart + 300);
    EXPECT_TRUE(cache.IsCached());
    EXPECT_EQ(cache.Get().Instant(), date.Instant());
    TimeSettings::PinNow(kStart + 301);
    // Asking is not a pure read: this call records the expiry, which is why turning the clock back
    // does not revive the entry.
    EXPECT_FALSE(cache.IsCached());
    TimeSettings::PinNow(kStart);
    EXPECT_FALSE(cache.IsCached());  // once expired it stays so until set again
}

}  // namespace
}  // namespace weft
