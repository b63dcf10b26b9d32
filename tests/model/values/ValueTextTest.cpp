/*
 * Checks the way between values and text in both directions: which class and stored form a text
 * yields, and what text a value writes. Reading has a typed entry, where the attribute type
 * decides, and an untyped one that recognises tagged forms such as "Long[ 42 ]". Writing is
 * checked against independent references, namely printf for doubles and XMLWriter::Escape for
 * element text. The date tests cover quoted dates that are resolved only when read, and they pin
 * the clock wherever the answer depends on the current time.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <limits>
#include <random>
#include <thread>
#include <vector>

#include "foundation/graphics/PColor.h"
#include "foundation/graphics/SRect.h"
#include "foundation/text/UnicodeString.h"
#include "foundation/time/STime.h"
#include "foundation/time/TimeSettings.h"
#include "foundation/xml/XMLWriter.h"
#include "model/attributes/AttributeType.h"
#include "model/values/DateValue.h"
#include "model/values/NumberText.h"
#include "model/values/NumberValues.h"
#include "model/values/RectValue.h"
#include "model/values/StringValue.h"
#include "model/values/Value.h"

namespace weft {
namespace {

enum class Kind { String, Long, Unsigned, Double, Boolean, Rect, Date, Color, File, Interval };

// Finds the class by trying casts in turn. A null or a value of no listed class comes out as
// Color, so a new class needs a line of its own above the last return.
Kind KindOf(Value const* v) {
    if (dynamic_cast<CountedBooleanValue const*>(v)) return Kind::Boolean;
    if (dynamic_cast<LongValue const*>(v)) return Kind::Long;
    if (dynamic_cast<UnsignedValue const*>(v)) return Kind::Unsigned;
    if (dynamic_cast<DoubleValue const*>(v)) return Kind::Double;
    if (dynamic_cast<RectValue const*>(v)) return Kind::Rect;
    if (dynamic_cast<DateValue const*>(v)) return Kind::Date;
    if (dynamic_cast<StringValue const*>(v)) return Kind::String;
    return Kind::Color;
}

struct TypedCase {
    // A plain int, so that the table can also hold a code that names no type, such as 42.
    int type;
    std::string text;
    Kind kind;
    // The normal form that AsXML writes, which need not be the text read: "1,234" is stored as
    // "1234" and "yes" as "true".
    std::string stored;
};

TEST(TypedReader, ReadsEachTypeFromItsStoredText) {
    using T = AttributeType;
    // For numbers, the text's look picks the class: a point or an exponent gives Double, a leading
    // # reads hexadecimal as Unsigned, and other text gives Long. Commas are skipped and reading
    // stops at the first character that does not fit. A set drops repeated and empty items, so
    // "a;b;a;;c" becomes "a;b;c", while a list keeps its text as written.
    TypedCase const cases[] = {
        {T::kNumber, "1,234", Kind::Long, "1234"},
        {T::kNumber, "1,234.5", Kind::Double, "1234.5"},
        {T::kNumber, "#ff", Kind::Unsigned, "255"},
        {T::kNumber, "1e3", Kind::Double, "1000"},
        {T::kNumber, "12abc", Kind::Long, "12"},
        {T::kNumber, "abc", Kind::Long, "0"},
        {T::kNumber, "hello", Kind::Double, "0"},
        {T::kNumber, "", Kind::Long, "0"},
        {T::kNumber, "-17", Kind::Long, "-17"},
        // Whole numbers are 64-bit, so these read back as themselves.
        {T::kNumber, "4294967296", Kind::Long, "4294967296"},
        {T::kNumber, "2147483648", Kind::Long, "2147483648"},
        {T::kNumber, "10000000000", Kind::Long, "10000000000"},
        {T::kNumber, "-3000000000", Kind::Long, "-3000000000"},
        {T::kBoolean, "true", Kind::Boolean, "true"},
        {T::kBoolean, "1", Kind::Boolean, "true"},
        {T::kBoolean, "yes", Kind::Boolean, "true"},
        {T::kBoolean, "True", Kind::Boolean, "true"},
        {T::kBoolean, "false", Kind::Boolean, "false"},
        {T::kBoolean, "0", Kind::Boolean, "false"},
        {T::kBoolean, "", Kind::Boolean, "false"},
        {T::kUnsigned, "", Kind::Unsigned, "0"},
        {T::kUnsigned, "42", Kind::Unsigned, "42"},
        {T::kUnsigned, "x", Kind::Unsigned, "0"},
        {T::kSet, "a;b;a;;c", Kind::String, "a;b;c"},
        {T::kList, "a;b;a;;c", Kind::String, "a;b;a;;c"},
        {T::kDate, "never", Kind::Date, "never"},
        {T::kDate, "0", Kind::Date, "never"},
        {T::kDate, "", Kind::Date, "never"},
        {T::kColor, "red", Kind::Color, "red"},
        {T::kColor, "#00ff00", Kind::Color, "#00ff00"},
        {T::kAction, "Rect[ 1 2 3 4]", Kind::String, "Rect[ 1 2 3 4]"},
        // Texts of these types keep their tagged look as written.
        {T::kString, "Rect[ 10 20 110 70]", Kind::String, "Rect[ 10 20 110 70]"},
        {T::kString, "Long[ 42 ]", Kind::String, "Long[ 42 ]"},
        {T::kURL, "Double[ 2.5 ]", Kind::String, "Double[ 2.5 ]"},
        {T::kList, "Rect[ 1 2 3 4]", Kind::String, "Rect[ 1 2 3 4]"},
        {T::kFont, "Long[ 7 ]", Kind::String, "Long[ 7 ]"},
        {T::kSet, "Long[ 7 ]", Kind::String, "Long[ 7 ]"},
        // A code without a type name reads untyped text.
        {42, "Rect[ 10 20 110 70]", Kind::Rect, "Rect[ 10 20 110 70]"},
    };
    for (auto const& c : cases) {
        ValueRef value = Value::Create(c.type, c.text);
        // Stops here on null, because KindOf would report it as Color and hide the failure.
        ASSERT_TRUE(value) << c.text;
        EXPECT_EQ(KindOf(value.get()), c.kind) << c.type << " " << c.text;
        EXPECT_EQ(value->AsXML(), c.stored) << c.type << " " << c.text;
    }
}

TEST(TypedReader, SharesTheCountedConstants) {
    // Pointers are compared, not contents: these texts must give the one shared object and not an
    // equal copy. The shared object outlives the temporary reference, so its address stays valid.
    EXPECT_EQ(Value::Create(AttributeType::kNumber, "").get(), Value::Zero());
    EXPECT_EQ(Value::Create(AttributeType::kNumber, "1").get(), Value::One());
    EXPECT_EQ(Value::Create(AttributeType::kBoolean, "yes").get(), Value::True());
    EXPECT_EQ(Value::Create(AttributeType::kDate, "never").get(), Value::Never());
    EXPECT_EQ(Value::Create(AttributeType::kString, "").get(), Value::NullStringValue());
}

TEST(TypedReader, WholeNumbersRoundTripThroughTheirStoredForm) {
    // The numbers sit at the edges of 32 bits: 4294967296 is 2 to the 32nd, -2147483649 is one
    // below the smallest signed value, and 2147483647 is the largest.
    for (std::int64_t n : {std::int64_t{4294967296}, std::int64_t{-2147483649}, std::int64_t{9999999999},
                           std::int64_t{2147483647}}) {
        ValueRef value = Value::ForInt(n);
        // Goes through the stored text, so a narrowing in the writer or in the reader would change
        // n.
        ValueRef back = Value::Create(AttributeType::kNumber, value->AsXML());
        EXPECT_EQ(back->AsXML(), std::to_string(n));
        EXPECT_EQ(back->AsLong(), n);
    }
}

TEST(TypedReader, DecimalsReadAsTheNearestDouble) {
    // The expected numbers are the compiler's own reading of the same digits.
    struct Case {
        std::string text;
        double number;
    } const cases[] = {
        {"0.1", 0.1},
        {"-0.0", -0.0},
        {"12.3456", 12.3456},
        {"  -2.5 and more", -2.5},
        {"+.5", 0.5},
        {"5.", 5.0},
        {"1,234.5", 1234.5},
        {"0.000000000000001", 0.000000000000001},
        {"99999999999999.9", 99999999999999.9},
        {"123456789.012345", 123456789.012345},
        // Past fifteen digits, and with an exponent, a quotient of exact numbers no longer serves.
        {"1234567890123.456", 1234567890123.456},
        {"0.30000000000000004", 0.30000000000000004},
        {"9007199254740993.0", 9007199254740993.0},
        {"2.5e-3", 2.5e-3},
        {"1.5e", 1.5},
        {"1.0e400", HUGE_VAL},
        {"-1.0e400", -HUGE_VAL},
        {"1.0e-400", 0.0},
        {".", 0.0},
        {"-.", 0.0},
    };
    for (auto const& c : cases) {
        ValueRef value = Value::Create(AttributeType::kNumber, c.text);
        // Each text has a point, so each must be a Double, even "5.", which is whole, and ".",
        // which has no digits at all.
        ASSERT_EQ(KindOf(value.get()), Kind::Double) << c.text;
        // Exact equality with no tolerance: a result one step away from the nearest double is a
        // failure.
        EXPECT_EQ(value->AsDouble(), c.number) << c.text;
        // Equality cannot tell -0.0 from 0.0, so the sign is checked separately. The text "-0.0"
        // keeps its minus, while "-." has no digits and gives plain zero.
        EXPECT_EQ(std::signbit(value->AsDouble()), std::signbit(c.number)) << c.text;
    }
}

TEST(UntypedReader, RecognisesTheTaggedForms) {
    struct Case {
        // A tag counts only with the space after its bracket, so "Rect[10 20 110 70]" stays a
        // string. Once the tag is recognised the kind is fixed: "Double[ oops ]" is a Double of 0,
        // and "Rect[ 1 x 3 4]" stops at the x and leaves the other three sides 0.
        std::string text;
        Kind kind;
        std::string stored;
    } const cases[] = {
        {"Rect[ 10 20 110 70]", Kind::Rect, "Rect[ 10 20 110 70]"},
        {"Rect[ 10 20 110 70.5]", Kind::Rect, "Rect[ 10 20 110 70.5]"},
        {"Rect[10 20 110 70]", Kind::String, "Rect[10 20 110 70]"},
        {"Rect[ 1 x 3 4]", Kind::Rect, "Rect[ 1 0 0 0]"},
        {"Long[ 42 ]", Kind::Long, "42"},
        {"Long[ 4294967296 ]", Kind::Long, "4294967296"},
        {"Double[ 2.5 ]", Kind::Double, "2.5"},
        {"Double[ oops ]", Kind::Double, "0"},
        {"  Long[ 5 ]", Kind::Long, "5"},
        {"Color[ 1 2 3 ]", Kind::Color, "Color[ 1 2 3 ]"},
        {"plain words", Kind::String, "plain words"},
        {"", Kind::String, ""},
    };
    for (auto const& c : cases) {
        ValueRef value = Value::Create(c.text);
        EXPECT_EQ(KindOf(value.get()), c.kind) << c.text;
        EXPECT_EQ(value->AsXML(), c.stored) << c.text;
    }
    EXPECT_EQ(Value::Create(std::string()).get(), Value::NullStringValue());
}

TEST(WrittenForms, DoublesAtTenDigitsAndRectanglesAtSix) {
    struct Case {
        double number;
        std::string text;
    } const doubles[] = {
        {3, "3"},        {0.1, "0.1"},       {1.0 / 3, "0.3333333333"},         {0.1 + 0.2, "0.3"},
        {1e-7, "1e-07"}, {1e20, "1e+20"},    {12345678901.0, "1.23456789e+10"}, {-2.5, "-2.5"},
        {1e-5, "1e-05"}, {0.0001, "0.0001"}, {123456789, "123456789"},
    };
    // Ten significant digits hide the error in 0.1 + 0.2, which is written 0.3. The eleven digits
    // of 12345678901 do not fit, so it goes to exponent form and loses its last digit.
    for (auto const& c : doubles) EXPECT_EQ(Value::ForDouble(c.number)->AsXML(), c.text) << c.number;
    // At six digits 1234567 and 1234568 are written alike, so a narrow rectangle far from the
    // origin loses its width in the text.
    EXPECT_EQ(Value::ForRectangle(SRect(1234567, 0, 1234568, 1.5))->AsXML(),
              "Rect[ 1.23457e+06 0 1.23457e+06 1.5]");
    // A rectangle comes back from its text with six significant digits.
    ValueRef rect = Value::ForRectangle(SRect(0.1234567, 2, 3, 4));
    // Clone goes by way of the text, so even a copy in memory carries the rounded 0.123457 and not
    // 0.1234567.
    EXPECT_EQ(ValueRef::Adopt(rect->Clone())->AsRect().Left(), 0.123457);
}

// The written form of a double is put together from its shortest digits where they suffice;
// it must be exactly what a stream (printf's %g) writes at the same precision.
TEST(WrittenForms, DoublesMatchTheStreamAtEveryPrecision) {
    // Hand-picked hard cases: both zeros, numbers such as 9.5 or 999999.5 that gain a digit when
    // rounded, the smallest and largest doubles, infinities and NaN of either sign.
    std::vector<double> numbers = {0.0,
                                   -0.0,
                                   1.0,
                                   -1.0,
                                   0.5,
                                   1e-4,
                                   9.9999e-5,
                                   1e-5,
                                   99999.5,
                                   1e15,
                                   1e16,
                                   1e21,
                                   1e-300,
                                   5e-324,
                                   1.7976931348623157e308,
                                   0.1 + 0.2,
                                   1.0 / 3,
                                   2.0 / 3,
                                   123456789012345.0,
                                   0.000123456789,
                                   9.5,
                                   99.5,
                                   999999.5,
                                   0.99999999995,
                                   9999999999.5,
                                   1234567.0,
                                   std::numeric_limits<double>::infinity(),
                                   -std::numeric_limits<double>::infinity(),
                                   std::numeric_limits<double>::quiet_NaN(),
                                   -std::numeric_limits<double>::quiet_NaN(),
                                   std::numeric_limits<double>::denorm_min() * 3};
    // Each power of ten is tested with the double just below and just above it, because there the
    // digit count changes, and with it the choice between plain and exponent form.
    for (int power = -20; power <= 25; ++power) {
        double const exact = std::pow(10.0, power);
        numbers.insert(numbers.end(), {exact, std::nextafter(exact, 0.0), std::nextafter(exact, 1e300)});
        // Whole numbers on each side of as many digits as the precision allows.
        if (power >= 1 && power <= 17) numbers.insert(numbers.end(), {exact - 1, 1 - exact, exact + 1});
    }
    // The fixed seed gives the same engine output on each run, so a failing number can be found
    // again.
    std::mt19937_64 random(11);
    std::uniform_real_distribution<double> fraction(0, 1);
    std::uniform_int_distribution<int> magnitude(-12, 22);
    std::uniform_int_distribution<int> places(0, 12);
    for (int i = 0; i < 20000; ++i) {
        // Spreads the numbers over sizes from about 1e-12 to 1e22 instead of bunching them near
        // one size; every other one is stored negative.
        double const number = fraction(random) * std::pow(10.0, magnitude(random));
        numbers.push_back(i % 2 ? number : -number);
        // Short decimals, as people type them.
        double const scale = std::pow(10.0, places(random));
        // Rounds to between 0 and 12 decimal places: with a scale of 100, 3.14159 becomes 3.14.
        // Such numbers have few shortest digits, the case the writer puts together itself.
        numbers.push_back(std::round(number * scale) / scale);
    }
    for (double number : numbers) {
        for (int precision = 1; precision <= 17; ++precision) {
            // The longest text at 17 digits, such as -1.7976931348623157e+308, has 24 characters,
            // so 64 leaves ample room.
            char expected[64];
            std::snprintf(expected, sizeof expected, "%.*g", precision, number);
            // An assertion that stops the test, because one mistake could otherwise print a
            // message for a large share of the 40,000 numbers at 17 precisions.
            ASSERT_EQ(NumberText::Format(number, precision), expected) << number << " at " << precision;
        }
    }
}

// A value writes its element text straight into the document's text, after what is there
// already: it must be its stored form escaped, whatever the kind and however tricky the value.
TEST(WrittenForms, ElementTextIsTheStoredFormEscaped) {
    // A long run of plain letters before the difficult part of the second string, which mixes
    // markup characters, quotes, line ends, a control character, a two-byte letter and a byte that
    // is not valid UTF-8.
    std::string const longName(40, 'n');
    ValueRef const values[] = {
        Value::ForString("Note 7"),
        Value::ForString(longName + " & <b> \"q\" 'a'\r\n\t\x01 \xc3\xa9 \xff end"),
        Value::ForString(""),
        Value::ForColor(std::string("#ff0a00")),
        Value::ForColor(std::string("sea & <sky>")),
        Value::ForColor(PColor(std::string("#102030"))),
        Value::ForDouble(0),
        Value::ForDouble(-0.0),
        Value::ForDouble(53.12345678912345),
        Value::ForDouble(-1e-7),
        Value::ForDouble(1e300),
        Value::ForDouble(std::numeric_limits<double>::infinity()),
        Value::ForDouble(std::numeric_limits<double>::quiet_NaN()),
        Value::ForUnsigned(0),
        Value::ForUnsigned(4294967295u),
        Value::ForInt(-42),
        Value::ForBoolean(true),
        Value::ForDate(STime(2L, 29L, 2024L, 23L, 59L, 58L)),
        Value::ForDate(STime(6L, 15L, 812L, 12L, 0L, 0L)),
        Value::ForDate(STime::Never()),
        Value::ForRectangle(SRect(1.5, 2, 3, 4)),
    };
    for (ValueRef const& value : values) {
        // The text starts out with a tag already in it, so the comparison fails if the value
        // replaces what is there or escapes it along with its own text.
        std::string written = "<a>";
        value->AppendEscapedXML(written);
        EXPECT_EQ(written, "<a>" + XMLWriter::Escape(value->AsXML(), XMLWriter::Escaping::kText))
            << value->AsXML();
    }
}

TEST(WrittenForms, ColoursKeepTheirTextOrWriteHex) {
    // Colour parts have 16 bits, so 65535 is full strength and is written as ff. A colour made
    // from text keeps that text instead.
    EXPECT_EQ(Value::ForColor(PColor(65535, 0, 0))->AsXML(), "#ff0000");
    ValueRef named = Value::ForColor("red");
    EXPECT_EQ(named->AsXML(), "red");
}

TEST(WrittenForms, LongFilePathsAreNotStored) {
    // A path of 40,000 characters is written as empty text, while a short path is kept even though
    // no such file exists.
    EXPECT_EQ(Value::ForFile(std::string(40000, 'a'))->AsXML(), "");
    EXPECT_EQ(Value::ForFile("/no/such/file")->AsXML(), "/no/such/file");
}

TEST(DateReader, KeepsQuotedAndParenthesisedTextDeferred) {
    // "today" resolves against the clock: pin it, so the two reads cannot fall in different seconds.
    struct PinnedNow {
        // Pinning changes the clock for the whole program. The destructor puts it back however the
        // test ends, so later tests see real time.
        PinnedNow() { TimeSettings::PinNow(1362475230.0); }
        ~PinnedNow() { TimeSettings::UnpinNow(); }
    } pinned;
    ValueRef quoted = Value::ForDate("\"today\"");
    // AsString gives the deferred text with its quotes, while AsXML resolves it to a date.
    // Parentheses mean the same and come back as quotes.
    EXPECT_EQ(quoted->AsString(), "\"today\"");
    EXPECT_EQ(quoted->AsXML(), Value::ForToday()->AsTime().ISO8601DateString());
    ValueRef parenthesised = Value::ForDate("(today)");
    EXPECT_EQ(parenthesised->AsString(), "\"today\"");
    ValueRef unreadable = Value::ForDate("\"no date at all\"");
    EXPECT_EQ(unreadable->AsXML(), "never");
    // Unquoted text that cannot be read becomes the shared never date, so pointers can be
    // compared. The quoted text above is compared by what it writes.
    EXPECT_EQ(Value::ForDate("gibberish words").get(), Value::Never());
    // The explicit type picks the numeric overload; a bare 0 could also be taken as a null
    // pointer.
    EXPECT_EQ(Value::ForDate(std::uint32_t{0}).get(), Value::Never());
}

// A quoted date may hold another quoted or parenthesised date; reading it resolves them all.
TEST(DateReader, ResolvesADeferredDateInsideADeferredDate) {
    struct PinnedNow {
        PinnedNow() { TimeSettings::PinNow(1362475230.0); }
        ~PinnedNow() { TimeSettings::UnpinNow(); }
    } pinned;
    // Must come after the pin, so that this date and the ones resolved in the loop use the same
    // clock.
    std::string const today = Value::ForToday()->AsTime().ISO8601DateString();
    struct Case {
        std::string text, written;
    };
    // Quotes and parentheses are peeled off one layer at a time: ((""(today)"")) has five layers
    // round today. Where nothing or a lone quote is left inside, the date is never.
    Case const cases[] = {
        {"\"\"\"\"", "never"},  {"\"\"today\"\"", today},       {"(\"today\")", today},
        {"\"(today)\"", today}, {"((\"\"(today)\"\"))", today}, {"\"\"\"", "never"},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.text);
        ValueRef date = Value::ForDate(c.text);
        ValueRef same = Value::ForDate(c.text);
        // The comparison comes before either value is written, so compare itself has to resolve
        // both deferred dates.
        EXPECT_EQ(date->compare(same.get()), 0);
        EXPECT_EQ(date->AsXML(), c.written);
        // The typed reader must take the same nested text and arrive at the same date.
        EXPECT_EQ(Value::Create(AttributeType::kDate, c.text)->compare(date.get()), 0);
    }
}

// Values are shared between threads: a deferred date first read on several at once gives each
// the same time.
TEST(DateReader, ADeferredDateFirstReadOnManyThreadsGivesEachTheSameTime) {
    // Nothing reads the date before the threads start, so its first resolution, through both
    // layers, happens while they compete for it.
    ValueRef date = Value::ForDate("(\"2013-03-05\")");
    // Sized in advance so that each thread writes only its own element. The starting value is
    // never, so an element left unwritten would differ from the real date.
    std::vector<STime> times(4, STime::Never());
    {
        // A jthread joins when it is destroyed, so the end of this scope waits for all four
        // readers before times is looked at.
        std::vector<std::jthread> readers;
        for (std::size_t i = 0; i < times.size(); ++i)
            readers.emplace_back([&date, &times, i] { times[i] = date->AsTime(); });
    }
    // Without this check the comparisons below would also pass if every thread had read never.
    EXPECT_FALSE(date->AsTime().IsNever());
    for (STime const& time : times) EXPECT_EQ(time, date->AsTime());
}

TEST(TypedReader, TakesUnicodeText) {
    EXPECT_EQ(Value::Create(AttributeType::kNumber, UnicodeString("1,234", true))->AsXML(), "1234");
    EXPECT_EQ(Value::Create(AttributeType::kFile, UnicodeString("/no/such/file", true))->AsString(),
              "/no/such/file");
}

TEST(OldTypeTag, NamesTheTypeATagImplies) {
    // Double and Long tags both mean the number type. A Rect tag gives the string type, so the
    // result alone does not show that the text held a rectangle.
    EXPECT_EQ(Value::OldTypeTag("Date[ x ]"), AttributeType::kDate);
    EXPECT_EQ(Value::OldTypeTag("Color[ x ]"), AttributeType::kColor);
    EXPECT_EQ(Value::OldTypeTag("Double[ 1 ]"), AttributeType::kNumber);
    EXPECT_EQ(Value::OldTypeTag("Long[ 1 ]"), AttributeType::kNumber);
    EXPECT_EQ(Value::OldTypeTag("Rect[ 1 2 3 4]"), AttributeType::kString);
    // ForInt takes text with or without the tag and, without it, stops at the first character that
    // is not a digit.
    EXPECT_EQ(Value::ForInt("Long[ 12 ]")->AsLong(), 12);
    EXPECT_EQ(Value::ForInt("12abc")->AsLong(), 12);
}

}  // namespace
}  // namespace weft
