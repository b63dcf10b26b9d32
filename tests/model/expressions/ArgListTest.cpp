/*
 * Tests the text lists behind expressions: splitting at a separator, editing, joining again, and
 * the variants that keep brace blocks whole or hold distinct items. It also covers the small types
 * beside them, namely truth values, lookup tables and name bindings. Many cases pair an input with
 * the exact items expected, since quotes, parentheses, backslashes and empty items each change
 * where a text is split.
 */
#include <gtest/gtest.h>

#include "model/expressions/ActionList.h"
#include "model/expressions/ArgList.h"
#include "model/expressions/KlxLookupTable.h"
#include "model/expressions/LogicalResult.h"
#include "model/expressions/MatchList.h"
#include "model/expressions/SetList.h"

namespace weft {
namespace {

using Items = std::vector<std::string>;

struct SplitCase {
    std::string text;
    char separator;
    bool keepEmpty;
    Items items;
};

TEST(ArgList, SplitsAtTheSeparatorKeepingGroupsWhole) {
    // Quotes and parentheses shield separators, braces do not. A backslash goes when it precedes a
    // separator or quote but stays in "a\qb". An unclosed quote is closed at the end, while an
    // unclosed parenthesis loses its content: "g(open;x" becomes "g()". With empty items kept, an
    // empty text still gives no item, but three blanks give one empty item.
    SplitCase const cases[] = {
        {"a, b ,c", ',', false, {"a", "b", "c"}},
        {"a,,b", ',', true, {"a", "", "b"}},
        {"a,,b", ',', false, {"a", "b"}},
        {"a,", ',', true, {"a", ""}},
        {"", ',', true, {}},
        {"   ", ',', true, {""}},
        {"\"x, y\", f(1, 2), 'z'", ',', false, {"\"x, y\"", "f(1, 2)", "'z'"}},
        {"don't, stop", ',', false, {"don't", "stop"}},
        {"a\\,b,c", ',', false, {"a,b", "c"}},
        {"a\\qb", ',', false, {"a\\qb"}},
        {"{a;b};c", ';', false, {"{a", "b}", "c"}},
        {"\"say \\\"hi\\\"\";x", ';', false, {"\"say \"hi\"\"", "x"}},
        {"f(a;(b;c));d", ';', false, {"f(a;(b;c))", "d"}},
        {"\"open;x", ';', false, {"\"open;x\""}},
        {"g(open;x", ';', false, {"g()"}},
        // Inside a group an apostrophe quotes only as the group's first character.
        {"f(don't, x), y", ',', false, {"f(don't, x)", "y"}},
        {"f('a,b'), c", ',', false, {"f('a,b')", "c"}},
        // Items lose Unicode white space at their ends too (no-break space, em space).
        {"a\u00a0;\u2003b", ';', false, {"a", "b"}},
    };
    for (auto const& c : cases) {
        ArgList list(c.text, c.separator, c.keepEmpty);
        EXPECT_EQ(list.GetList(), c.items) << c.text;
    }
}

TEST(ArgList, JoinsSkippingLeadingEmptyItems) {
    ArgList list(true);
    for (auto const* item : {"a", "", "b"}) list.push_back(item);
    EXPECT_EQ(list.ToString(";"), "a;;b");
    // No separator is written until some text has been, so two leading empty items vanish from the
    // joined text, while the empty one between a and b above still shows as ";;".
    ArgList leading(true);
    for (auto const* item : {"", "", "b"}) leading.push_back(item);
    EXPECT_EQ(leading.ToString(";"), "b");
}

TEST(ArgList, EditsAndLooksUp) {
    ArgList list("x;y;x;z", ';');
    EXPECT_TRUE(list.Has("y"));
    EXPECT_EQ(list.IndexOf("z"), 3);
    // Removes every match, here the items at 0 and 2.
    list.Remove("x");
    EXPECT_EQ(list.ToString(";"), "y;z");
    EXPECT_EQ(list.at(5), "");
    EXPECT_EQ(list.at(-1), "");
    // Adding the empty text splits it into one empty item, kept when empty items are.
    ArgList keeping(true);
    keeping.Add("", ';');
    EXPECT_EQ(keeping.GetList(), Items{""});
    // Set replaces the whole content. This list does not keep empty items, so an empty text leaves
    // it empty.
    list.Set("", ';');
    EXPECT_TRUE(list.empty());
}

TEST(ArgList, EditsByIndexTogglesAndRemovesOne) {
    ArgList list("a;b;a", ';');
    // Removes the first match only and tells whether there was one: a, b, a becomes b, a.
    EXPECT_TRUE(list.RemoveOne("a"));
    EXPECT_FALSE(list.RemoveOne("z"));
    EXPECT_EQ(list.GetList(), (Items{"b", "a"}));
    list.Insert(0, "x");
    // An index equal to the size appends. The steps give x, b, a, then x, b, a, end, then x, B, a,
    // end, and the removal at 2 takes out the a.
    list.Insert(3, "end");
    list.Set(1, "B");
    // The type selects removal by index rather than by text.
    list.Remove(std::size_t{2});
    EXPECT_EQ(list.GetList(), (Items{"x", "B", "end"}));
    EXPECT_EQ(list.Find("B") - list.begin(), 1);
    EXPECT_EQ(list.Find("b"), list.end());

    // A whole item matching the text goes; any other text is added split at ';'.
    ArgList whole;
    // push_back adds the text as one item without splitting it. The first toggle finds that item
    // and removes it; the second finds no match and adds a and b separately.
    whole.push_back("a;b");
    whole.Toggle("a;b");
    EXPECT_TRUE(whole.empty());
    whole.Toggle("a;b");
    EXPECT_EQ(whole.GetList(), (Items{"a", "b"}));
}

TEST(ArgList, LooksUpIgnoringCase) {
    ArgList list("Apple;\u00c9clair;pear", ';');
    // Puts the same word at 1 and 3, so the lookup below must return the first. It also needs case
    // folding beyond ASCII.
    list.push_back("\u00c9clair");
    EXPECT_EQ(list.IndexOfCaseInsensitive("APPLE"), 0);
    EXPECT_EQ(list.IndexOfCaseInsensitive("\u00e9CLAIR"), 1);
    EXPECT_TRUE(list.HasCaseInsensitive("PEAR"));
    // The whole item must match, not just its beginning.
    EXPECT_FALSE(list.HasCaseInsensitive("pea"));
    EXPECT_FALSE(list.Has("apple"));
}

TEST(ActionList, KeepsBraceBlocksWhole) {
    struct Case {
        std::string text;
        Items items;
    } const cases[] = {
        {"{a;b};c", {"{a;b}", "c"}},
        {"if($A){ $B=1; $C=2 } else {$D=3};$E=4", {"if($A){$B=1; $C=2} else {$D=3}", "$E=4"}},
        {"{x;{y;z}};w", {"{x;{y;z}}", "w"}},
        {"{$A=\"};{\"};b", {"{$A=\"};{\"}", "b"}},
        {"{$A=\"a\\\"}\"};b", {"{$A=\"a\\\"}\"}", "b"}},
        {"a\\{;b", {"a{", "b"}},
        {"{a\\};b};c", {"{a};b}", "c"}},
        {"$A=1;{b;c", {"$A=1", "{}"}},
    };
    for (auto const& c : cases) EXPECT_EQ(ActionList(c.text, ';').GetList(), c.items) << c.text;
}

TEST(ArgList, InvalidUtf8BecomesAnEncodingError) {
    // The two bytes are not valid UTF-8. The item holding them is replaced by the error text, and
    // the item before it is unharmed.
    ArgList list(std::string("ok;\xff\xfe"), ';');
    EXPECT_EQ(list.GetList(), (Items{"ok", "encoding error"}));
}

TEST(SetList, KeepsDistinctItemsInFirstSeenOrder) {
    // The second b and the empty item are dropped, and b stays ahead of a because it came first.
    SetList set("b;a;b;;c", ';');
    EXPECT_EQ(set.GetList(), (Items{"b", "a", "c"}));
    EXPECT_EQ(set.ToString(";"), "b;a;c");
    EXPECT_EQ(set.ToJson(), "[\"b\",\"a\",\"c\"]");
    EXPECT_EQ(SetList().ToJson(), "[]");
}

TEST(SetList, JsonEscapesItems) {
    SetList set;
    set.do_insert("say \"hi\"");
    set.do_insert("C:\\dir");
    set.do_insert("tab\there");
    // In the raw string the \t is a backslash and a letter, whereas the item holds a real tab
    // character.
    EXPECT_EQ(set.ToJson(), R"(["say \"hi\"","C:\\dir","tab\there"])");
}

TEST(SetList, QuotesItemsHoldingTheSeparator) {
    SetList set("\"x;y\";z", ';');
    ASSERT_EQ(set.size(), 2u);
    // The quotes from the input are part of the item. It holds the separator, so joining wraps it
    // in a second pair; the plain x;y below gets just one.
    EXPECT_EQ(set.ToString(";"), "\"\"x;y\"\";z");
    SetList plain;
    plain.do_insert("x;y");
    plain.do_insert("z");
    EXPECT_EQ(plain.ToString(";"), "\"x;y\";z");
}

TEST(SetList, RemovesTogglesAndIntersects) {
    SetList set("a;b;c", ';');
    set.Remove("b", ';');
    // Toggling works item by item: a is present and goes, d is absent and is appended, so a, c
    // becomes c, d.
    set.Toggle("a;d", ';');
    EXPECT_EQ(set.ToString(";"), "c;d");
    // The result follows the order of this set, not that of the argument, which has d first.
    EXPECT_EQ(set.Intersection(SetList("d;x;c", ';')).ToString(";"), "c;d");
}

TEST(LogicalResult, OnlyTheFalseTextsAreFalse) {
    // The comparison is exact in case, so "False" counts as true. Blanks around "false" are
    // ignored, but " 0" with a blank is true.
    for (auto const* text : {"", "false", " false ", "0", "never"})
        EXPECT_FALSE(LogicalResult(text).IsTrue()) << text;
    for (auto const* text : {"true", "False", "FALSE", "no", "0.0", " 0"})
        EXPECT_TRUE(LogicalResult(text).IsTrue()) << text;
    EXPECT_EQ(LogicalResult(true).ToString(), "true");
    // False has two spellings: the empty text as a value and "false" as a keyword.
    EXPECT_EQ(LogicalResult(false).ToString(), "");
    EXPECT_EQ(LogicalResult(false).ToKeyword(), "false");
}

TEST(KlxLookupTable, MapsKeysToValuesWithADefault) {
    // Keys joined by "|" share a value, and a later entry overrides an earlier one for its key
    // alone: red becomes hot, crimson stays warm. Blanks around keys and values are trimmed, case
    // matters, and "a:b:c" with its two colons defines nothing for a.
    KlxLookupTable const table("red|crimson:warm; blue : cool ;default:neutral; red:hot; a:b:c");
    struct Case {
        char const* key;
        char const* value;
    } const cases[] = {
        {"red", "hot"},      {"crimson", "warm"}, {"blue", "cool"},       {"green", "neutral"},
        {"Blue", "neutral"}, {"a", "neutral"},    {"default", "neutral"},
    };
    for (auto const& c : cases) EXPECT_EQ(table.Lookup(c.key), c.value) << c.key;
    // Without a default entry an unknown key gives the empty text.
    EXPECT_EQ(KlxLookupTable("x:1").Lookup("y"), "");
    KlxLookupTable const copy = table;
    EXPECT_EQ(copy.Lookup("crimson"), "warm");
}

TEST(MatchList, BindsNamesWithTypes) {
    MatchList matches;
    EXPECT_FALSE(matches.HasBinding("x"));
    // An unbound name gives an empty text and type 0, so HasBinding is what tells it apart from a
    // name bound to an empty text.
    EXPECT_EQ(matches.Lookup("x"), "");
    EXPECT_EQ(matches.Type("x"), 0);
    matches.Bind("x", "5", 2);
    MatchList copy = matches;
    EXPECT_TRUE(copy.HasBinding("x"));
    EXPECT_EQ(copy.Lookup("x"), "5");
    EXPECT_EQ(copy.Type("x"), 2);
}

}  // namespace
}  // namespace weft
