/*
 * Runs list expressions against a note and compares the resulting text: picking items, set
 * operations, sorting, and count, max and min. Lists are plain text with semicolons between the
 * items. Sorts that take an expression treat each item as the name of a note and evaluate the key
 * on that note, so those tests create the notes first.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "model/expressions/Action.h"
#include "model/expressions/ArgList.h"
#include "tests/language/text/ExpressionCases.h"

namespace weft {
namespace {

class ListFunctions : public test::ExpressionCases {};

TEST_F(ListFunctions, AtIndexesFromEitherEndOrLooksUpAKey) {
    // Both red and crimson lead to warm, and the default entry answers for a key that is not
    // listed, such as green.
    note->Set("MyList", "red|crimson:warm;blue:cool;default:none");
    ExpectAll({
        {"\"a;b;c\".at(0)", "a"},
        {"\"a;b;c\".at(-1)", "c"},
        {"\"a;b;c\".at( 1 )", "b"},
        {"\"a;b;c\".at(3)", ""},
        {"\"a;b;c\".at(-3)", "a"},
        {"\"a;b;c\".at(-4)", ""},
        {"\"a;;b\".at(1)", "b"},
        {"\"a;b;c\".at(\"\")", ""},
        {"\"a;b;c\".at", ""},
        {"$MyList.at(\"blue\")", "cool"},
        {"$MyList.at(\"crimson\")", "warm"},
        {"$MyList.at(\"green\")", "none"},
        {"\"blue:cool\".at(\"green\")", ""},
    });
}

// Reverse turns round the items of a list but the characters of a single text. It moves whole
// characters, not bytes, so the multi-byte ones survive.
TEST_F(ListFunctions, SetOperationsKeepTheFirstOccurrence) {
    note->Set("MyString", "abc");
    ExpectAll({
        {"\"c;a;b;a\".intersect(\"a;c;d\")", "c;a"},
        {"\"a;b\".intersect(\"x\")", ""},
        {"\"b;a;b;;c;a\".unique", "b;a;c"},
        {"\"abc\".reverse", "cba"},
        {"$MyString.reverse", "cba"},
        {"\"añb😀\".reverse", "😀bña"},
        {"\"a;b;c\".reverse", "c;b;a"},
        {"\"a;b;c\".sort.reverse", "c;b;a"},
    });
}

// Plain sort compares text, so capitals come first and 10 precedes 9. The numeric sort compares
// values but returns each item as written, as with 1e1.
TEST_F(ListFunctions, SortsWithoutAnExpressionCompareTheItems) {
    ExpectAll({
        {"\"b;B;a;A\".sort", "A;B;a;b"},
        {"\"b;B;a;A\".sort()", "A;B;a;b"},
        {"\"10;9;1\".sort", "1;10;9"},
        {"\"10;9;1\".nsort", "1;9;10"},
        {"\"2.5;-1;1e1\".nsort", "-1;2.5;1e1"},
        // Items that are not numbers follow the numbers, in list order.
        {"\"b;10;a;9\".nsort", "9;10;b;a"},
        {"\"b;a;;c\".sort.unique", "a;b;c"},
    });
    std::string const mixed = Action::Evaluate(note, "\"b;B;a;A\".isort");
    // The order of a and A under isort is left open; lowering the case checks only that equal
    // letters end up together.
    std::string lowered = mixed;
    std::transform(lowered.begin(), lowered.end(), lowered.begin(), ::tolower);
    EXPECT_EQ(lowered, "a;a;b;b") << mixed;
}

// Nobody names no note, so it goes last unless all the keys are empty, when list order stands. A
// number attribute is compared by value even in plain sort: 0, 9, 10, where text would put 10
// before 9.
TEST_F(ListFunctions, SortsByAnExpressionOfTheNamedNotes) {
    struct Fixture {
        char const* name;
        char const* date;
        char const* number;
        char const* text;
    };
    for (Fixture const& each : {Fixture{"Early", "2001-01-01T10:00:00+01:00", "10", "beta"},
                                Fixture{"Late", "2020-06-01T10:00:00+01:00", "9", "Alpha"},
                                Fixture{"Middle", "2010-03-01T10:00:00+01:00", "", "gamma"}}) {
        Node* named = Make(each.name);
        named->Set("MyDate", each.date);
        named->Set("MyString", each.text);
        if (*each.number != '\0') named->Set("MyNumber", each.number);
    }
    note->Set("MyString", "Late;Nobody;Middle;Early");
    ExpectAll({
        {"$MyString.sort($MyDate)", "Early;Middle;Late;Nobody"},
        {"$MyString.sort($MyString)", "Late;Early;Middle;Nobody"},
        {"$MyString.isort($MyString)", "Late;Early;Middle;Nobody"},
        // A number attribute that was never set reads as 0.
        {"$MyString.sort($MyNumber)", "Middle;Late;Early;Nobody"},
        {"$MyString.nsort($MyNumber)", "Middle;Late;Early;Nobody"},
        // An empty key has no number: it follows the others.
        {"$MyString.nsort($Text)", "Late;Nobody;Middle;Early"},
    });
}

// The key can differ at each read, and a comparison that changes its answers breaks the ordering
// that std::sort requires. The resulting order is free; only completeness is checked.
TEST_F(ListFunctions, SortingByAChangingKeyStillGivesEveryItemOnce) {
    std::string names;
    for (int i = 0; i < 300; ++i) {
        Make("N" + std::to_string(i));
        names += "N" + std::to_string(i) + ";";
    }
    note->Set("MyString", names);
    ArgList const sorted(Action::Evaluate(note, "$MyString.sort(rand())"), ';');
    ASSERT_EQ(sorted.size(), 300u);
    std::vector<std::string> items = sorted.GetList();
    std::sort(items.begin(), items.end());
    // Sorting puts repeats side by side, so 300 items without a repeat mean that none was lost.
    EXPECT_EQ(std::adjacent_find(items.begin(), items.end()), items.end());
}

// The winning item keeps its spelling, as 007 does, and on a tie the first one stays, so 2 is
// returned rather than 2.0. Arguments given to the dotted forms have no effect.
TEST_F(ListFunctions, CountMaxAndMinReadTheItems) {
    ExpectAll({
        {"count(\"a;;b\")", "2"},
        {"count(\"\")", "0"},
        {"count()", "1"},
        {"\"a;b;c\".count", "3"},
        {"\"a;b;c\".count(xyz)", "3"},
        {"max(\"3;007;5\")", "007"},
        {"min(\"3;007;5\")", "3"},
        {"max(\"2;2.0\")", "2"},
        {"max(\"\")", "0"},
        {"max()", "0"},
        {"max(\"pear;apple;zoo\")", "zoo"},
        {"min(\"pear;apple;zoo\")", "apple"},
        {"max(\"2001-01-01T10:00:00+01:00;2020-01-01T10:00:00+01:00\")", "2020-01-01T10:00:00+01:00"},
        {"max(\"1;2\") + 1", "3"},
        {"\"1;5;3\".max", "5"},
        {"\"1;5;3\".min(ignored)", "1"},
        {"\"1;5;3\".max + 1", "6"},
    });
}

}  // namespace
}  // namespace weft
