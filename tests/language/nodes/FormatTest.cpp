/*
 * Checks the format() function by evaluating whole expressions through the installed language
 * against one note. The fixture gives that note a value of each kind the cases need, and the
 * tables pair an expression with its exact output. What the first argument is, or looks like,
 * decides how the remaining arguments are read: as precision and width, as a style, as date codes
 * or as list separators.
 */
#include <gtest/gtest.h>

#include <string>

#include "foundation/time/TimeSettings.h"
#include "language/nodes/AAFormat.h"
#include "tests/language/nodes/PinnedExpressions.h"

namespace weft {
namespace {

class Format : public test::PinnedExpressions {
protected:
    Format() {
        note->Set("Width", "3.14159");
        note->Set("Color", "red");
        note->Set("Checked", "true");
        note->Set("StartDate", "2015-12-25T14:30:00+01:00");
        note->Set("Tags", "a;b;c");
        note->Set("Subtitle", "\\n");  // a backslash and an n
    }
};

// The third argument is a minimum width filled from the left: "3.14" gains four spaces to reach 8,
// while "-1.2" is already longer than 2 and is not cut. A precision that is no number, such as x,
// counts as 0, so 3.7 becomes 4.
TEST_F(Format, NumbersInFixedNotation) {
    ExpectAll({
        {"format($Width, 2)", "3.14"},
        {"format($Width, 2, 8)", "    3.14"},
        {"format(3.14159, 2, 8)", "    3.14"},
        {"format(2.5, 0)", "2"},  // halves to even, as fixed notation rounds
        {"format(3.7, x)", "4"},
        {"format(1, \"#2\")", "1.00"},
        {"format(-1.25, 1, 2)", "-1.2"},
        // Alone, a number comes back as it was written.
        {"format(3.140)", "3.140"},
        {"format(\"\")", ""},
    });
}

// A quoted number with an exponent is still a number, whereas "12/25/2015" with a numeric
// precision yields only its leading 12. Texts like "1.2.3" that fit no kind give an empty result.
TEST_F(Format, ATextIsFormattedByTheKindItLooksLike) {
    ExpectAll({
        {"format(\"1.5e3\", 0)", "1500"},
        {"format(\"1e-3\", 3)", "0.001"},
        {"format(\"-2\", 1)", "-2.0"},
        {"format(\"12/25/2015\", 0)", "12"},
        {"format(\"2015-12-25\", 0)", ""},
        {"format(\"1.2.3\", 0)", ""},
        {"format(\"Jan 5 2016\", \"y\")", "2016"},
        {"format(\"#ff0080\")", "#ff0080"},
    });
}

// With "$0" halves go towards zero, unlike the fixed notation above. The 3.5 case tells the two
// apart: halves to even would give $4.
TEST_F(Format, ThreeSpellingsOfTheLocaleStyles) {
    ExpectAll({
        {"format(1234.5, \"l\")", "1,234.5"},
        {"format(1234.5, \"L\")", "1,234.5"},
        {"format(1234.5, \"\")", "1,234.5"},
        {"format(1234.5, \"$\")", "$1,234.50"},
        {"format(2.5, \"$0\")", "$2"},
        {"format(3.5, \"$0\")", "$3"},
        {"format(-2.5, \"$0\")", "-$2"},
        {"format(2.51, \"$0\")", "$3"},
    });
}

TEST_F(Format, TheLocaleDecidesTheSeparators) {
    // The fixture's constructor sets en_US again for each test, so this change does not reach the
    // other tests here.
    TimeSettings::SetLocale("de_DE");
    EXPECT_EQ(Action::Evaluate(note, "format(1234.5, \"l\")"), "1.234,5");
    // The currency sign follows the number after a no-break space, so a plain space in the
    // expected text would not match.
    EXPECT_EQ(Action::Evaluate(note, "format(1234.5, \"$\")"), "1.234,50\u00a0\u20ac");
}

TEST_F(Format, DatesByExportCodes) {
    ExpectAll({
        {"format($StartDate, \"y-M0-D h:mm\")", "2015-12-25 14:30"},
        {"format(\"Jan 5 2016\", \"d MM y\")", "5 January 2016"},
        // A hyphen after the first character cannot be a number's, nor a date's here.
        {"format(\"2015-12-25T14:30:00+01:00\", \"y\")", ""},
        {"format(never, \"y\")", "never"},
        {"format($StartDate)", ""},
    });
}

// With one to three texts after the list, only the first is used, as a separator. With four they
// are the opening, the prefix and suffix of each item, and the closing. Empty items are dropped,
// so "a;;b" joins as "a+b".
TEST_F(Format, ListsJoinedOrWrapped) {
    ExpectAll({
        {"format($Tags, \", \")", "a, b, c"},
        {"format(\"a;;b\", \"+\")", "a+b"},
        {"format($Tags, \"[\", \"<\", \">\")", "a[b[c"},
        {"format($Tags, \"[\", \"<\", \">\", \"]\")", "[<a><b><c>]"},
        // Only the wrapping form turns an escape held in a value into its character.
        {"format($Tags, $Subtitle)", "a\\nb\\nc"},
        {"format($Tags, \"\", \"- \", $Subtitle, \"\")", "- a\n- b\n- c\n"},
        {"format($Tags)", ""},
    });
}

TEST_F(Format, ColoursAndKindsWithoutAFormatter) {
    ExpectAll({
        {"format($Color)", "#ff0000"},
        {"format($Color, 2)", "#ff0000"},
        {"format($Checked, 2)", ""},
        {"format($URL, 2)", ""},
    });
}

TEST_F(Format, WidthAndPrecisionFromTheDocumentAreCapped) {
    // The 2 stands for "1" and the decimal point, which come on top of the capped number of
    // decimals.
    EXPECT_EQ(Action::Evaluate(note, "format(1, 100000000)").size(), 2u + AAFormat::kLargestField);
    // Here the digit is part of the padded field, so the total length is exactly the cap.
    EXPECT_EQ(Action::Evaluate(note, "format(1, 0, 100000000)").size(), std::size_t{AAFormat::kLargestField});
    // A negative width adds no padding.
    EXPECT_EQ(Action::Evaluate(note, "format(1, 0, -5)"), "1");
}

}  // namespace
}  // namespace weft
