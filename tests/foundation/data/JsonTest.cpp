/*
 * Exercises JSON reading. JsonParser takes one value per Parse call from the caller's stream and
 * answers with a JsonToken, which carries a kind, a text, and any elements or members. Bad input
 * and failed lookups come back as error tokens whose Value is the message, so callers test IsError
 * instead of catching exceptions. Most tests go through Read, which parses the first value of a
 * text.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "foundation/data/JsonParser.h"
#include "foundation/data/JsonToken.h"

namespace weft {
namespace {

// The stream ends with this call, so the returned token must hold its own data.
JsonToken Read(const std::string& text) {
    std::istringstream in(text);
    return JsonParser(in).Parse();
}

struct ReadCase {
    std::string input;
    std::string kind;
    std::string value;
};

TEST(JsonParser, ReportsStructuralProblemsAsErrorTokens) {
    // Input that stops after an array element is reported as a missing comma, while an object cut
    // off at the same point is reported as unclosed.
    const ReadCase cases[] = {
        {"", "error", "Unexpected end of data"},
        {" \n\t ", "error", "Unexpected end of data"},
        {"nope", "error", "nope: syntax error"},
        {"tru", "error", "tru: syntax error"},
        {"\"abc", "error", "error: unterminated string"},
        {"\"abc\\", "error", "error: unterminated string"},
        {"[1 2]", "error", "missing comma in array"},
        {"[1", "error", "missing comma in array"},
        {"{\"a\": 1", "error", "unclosed object: expected \"}\" "},
        {"{\"a\" 1}", "error", "expected \":\" "},
    };
    for (const auto& c : cases) {
        const JsonToken token = Read(c.input);
        EXPECT_EQ(token.Kind(), c.kind) << c.input;
        EXPECT_EQ(token.Value(), c.value) << c.input;
        EXPECT_TRUE(token.IsError()) << c.input;
    }
}

TEST(JsonParser, ReadsLiteralsNumbersAndSkipsStrayCharacters) {
    // The last letter of false is not checked, so both fals? and fals have the kind false and keep
    // their raw text. Callers should go by Kind, not compare Value with the word.
    const ReadCase cases[] = {
        {"null", "null", "null"},     {"true", "true", "true"},  {"false", "false", "false"},
        {"fals?", "false", "fals?"},  {"fals", "false", "fals"}, {",5", "number", "5"},
        {"  xyz 12", "number", "12"}, {"1e3", "number", "1e3"},  {"1-2", "number", "1-2"},
        {"-0.5,", "number", "-0.5"},  {"\"x\"", "string", "x"},
    };
    for (const auto& c : cases) {
        const JsonToken token = Read(c.input);
        EXPECT_EQ(token.Kind(), c.kind) << c.input;
        EXPECT_EQ(token.Value(), c.value) << c.input;
    }
    EXPECT_EQ(Read("1e3").AsNumber(), 1000);
    // AsNumber converts the leading part that makes a number and ignores the rest, so 1-2 gives 1;
    // a lone minus sign gives 0.
    EXPECT_EQ(Read("1-2").AsNumber(), 1);
    EXPECT_EQ(Read("-0.5").AsNumber(), -0.5);
    EXPECT_EQ(Read("-").AsNumber(), 0);
}

TEST(JsonParser, ResolvesStringEscapes) {
    // Raw literals let the backslashes reach the parser. A high half joins only a low half that
    // follows directly: d83d with de00 gives U+1F600, but with a line feed between them both
    // halves vanish and only the line feed is left. Escaped b and f yield the plain letters.
    const ReadCase cases[] = {
        {R"("a\"b")", "string", "a\"b"},
        {R"("back\\nslash")", "string", "back\\nslash"},  // an escaped backslash, then the letter n
        {R"("line\nfeed\rreturn\ttab")", "string", "line\nfeed\rreturn\ttab"},
        {R"("a\/b\b\f")", "string", "a/bbf"},
        {R"("\u0041\u00e9\u20ac")", "string", "A\xc3\xa9\xe2\x82\xac"},
        {R"("\ud83d\ude00!")", "string", "\xf0\x9f\x98\x80!"},  // a surrogate pair is one character
        {R"("\uD834\uDD1E")", "string", "\xf0\x9d\x84\x9e"},
        {R"("a\ud83db")", "string", "ab"},  // unpaired halves yield nothing
        {R"("a\ude00b")", "string", "ab"},
        {R"("\ud83d\ud83d\ude00")", "string", "\xf0\x9f\x98\x80"},
        {R"("\ud83d\n\ude00")", "string", "\n"},
        {R"("\u12"x)", "string", ""},  // too few hex digits append nothing
        {"\"caf\xc3\xa9\"", "string", "caf\xc3\xa9"},
        // A backslash written as a code point is a plain backslash, never the start of an escape.
        {R"("\u005Cn")", "string", "\\n"},
        {R"("\u005cu0041")", "string", "\\u0041"},
        {R"("\u005Ct\u005C")", "string", "\\t\\"},
        {R"("\u005C\u005C")", "string", "\\\\"},
        {R"("\u005C\"")", "string", "\\\""},
        {R"("\\u005C")", "string", "\\u005C"},
    };
    for (const auto& c : cases) {
        const JsonToken token = Read(c.input);
        EXPECT_EQ(token.Kind(), c.kind) << c.input;
        EXPECT_EQ(token.Value(), c.value) << c.input;
    }
}

TEST(JsonToken, ValueResolvesTheEscapesTheParserLeft) {
    // In a token built by hand, an escaped n becomes a carriage return, whereas the parser turns
    // it into a line feed. An unknown escape keeps its letter, and a lone backslash at the end
    // stays.
    EXPECT_EQ(JsonToken(JsonToken::kString, "a\\nb\\tc\\\\d\\qe").Value(), "a\rb\tc\\dqe");
    EXPECT_EQ(JsonToken(JsonToken::kString, "end\\").Value(), "end\\");
    EXPECT_EQ(JsonToken(JsonToken::kNumber, "a\\n").Value(), "a\\n");  // only strings are resolved
}

TEST(JsonParser, ReadsArrays) {
    const JsonToken array = Read(" [\"a\", 2 , [true], nope, {}]");
    ASSERT_TRUE(array.IsArray());
    EXPECT_EQ(array.Value(), "array");
    EXPECT_EQ(array.Length(), 5u);
    EXPECT_EQ(array[0].Value(), "a");
    EXPECT_EQ(array[1].AsNumber(), 2);
    EXPECT_EQ(array[2][0].Kind(), JsonToken::kTrue);
    EXPECT_EQ(array[3].Value(), "nope: syntax error");  // a nested error is only an element
    EXPECT_TRUE(array[4].IsObject());
    // An index outside the array, negative ones included, gives an error token, so chained lookups
    // need no bounds check.
    EXPECT_EQ(array[5].Value(), "array bounds error");
    EXPECT_EQ(array[-1].Value(), "array bounds error");
    EXPECT_EQ(array.Get("a").Value(), "not an object");
    EXPECT_FALSE(array.Has("a"));

    // AsSet joins the elements with semicolons; with none, it gives an empty text.
    EXPECT_EQ(Read("[\"a\",\"b\"]").AsSet(), "a;b");
    EXPECT_EQ(Read("[]").Length(), 0u);
    EXPECT_TRUE(Read("[]").empty());
    EXPECT_EQ(Read("{}").AsSet(), "");
}

TEST(JsonParser, ReadsObjects) {
    // The bad literal nul takes the comma after it into its four characters. Because commas
    // between members are optional, the member z is still read.
    const JsonToken object =
        Read(R"({"name": "Ann", "age": 41 "name": "Bo", "tags": ["x"], "n": nul, "z": 1})");
    ASSERT_TRUE(object.IsObject());
    EXPECT_EQ(object.Value(), "object");
    EXPECT_EQ(object.Get("name").Value(), "Bo");  // the last of two members wins; a missing comma is fine
    EXPECT_EQ(object.Get("age").AsNumber(), 41);
    EXPECT_EQ(object.Get("tags").AsSet(), "x");
    EXPECT_EQ(object.Get("n").Value(), "nul,: syntax error");  // a nested error is only a member
    EXPECT_EQ(object.Get("z").AsNumber(), 1);
    EXPECT_TRUE(object.Has("age"));
    EXPECT_FALSE(object.Has("none"));
    EXPECT_EQ(object.Get("none").Value(), "no such field");
    // The fallback comes back as a string token, and only when the field is missing; a present
    // number keeps its own value.
    EXPECT_EQ(object.Get("none", "fallback").Kind(), JsonToken::kString);
    EXPECT_EQ(object.Get("none", "fallback").Value(), "fallback");
    EXPECT_EQ(object.Get("age", "fallback").Value(), "41");
    EXPECT_EQ(object[0].Value(), "not an array");

    std::vector<std::string> names;
    const JsonToken unordered = Read(R"({"b":1,"c":2,"a":3})");
    // Members are visited in name order, not in the order of the source text.
    for (const auto& [name, value] : unordered.Members()) names.push_back(name);
    EXPECT_EQ(names, (std::vector<std::string>{"a", "b", "c"}));
}

TEST(JsonParser, ReadsOneValuePerCallFromTheCallersStream) {
    std::istringstream in("{\"a\": [1, 2]} 3 \"x\"");
    JsonParser parser(in);
    // Parse stops right behind the value it read, so the next call carries on from there. Running
    // out of input shows as an error token.
    EXPECT_EQ(parser.Parse().Get("a").AsSet(), "1;2");
    EXPECT_EQ(parser.Parse().AsNumber(), 3);
    EXPECT_EQ(parser.Parse().Value(), "x");
    EXPECT_EQ(parser.Parse().Value(), "Unexpected end of data");
}

// For example, a depth of 2 with brackets around 1 gives [[1]].
std::string Nested(int depth, const std::string& open, const std::string& inner, const std::string& close) {
    std::string text;
    for (int i = 0; i < depth; ++i) text += open;
    text += inner;
    for (int i = 0; i < depth; ++i) text += close;
    return text;
}

TEST(JsonParser, DeepNestingEndsInAnErrorInsteadOfExhaustingTheStack) {
    // The limit is 256 levels, and a plain value counts as one: 256 empty arrays pass, while 256
    // arrays around a 1 make 257 and fail.
    const std::string tooDeep[] = {
        std::string(100000, '['),
        Nested(257, "[", "", "]"),
        Nested(256, "[", "1", "]"),  // a value inside the deepest container counts as a level
        "[1, " + Nested(300, "[", "", "]") + ", 2]",
        Nested(300, R"({"a": )", "1", "}"),
        R"({"a": 1, "b": )" + Nested(300, "[", "", "]") + "}",
        std::string(300, '{'),  // nested in key position
    };
    for (const auto& text : tooDeep) {
        const JsonToken token = Read(text);
        // Unlike other nested errors, this one replaces the whole result, even where the deep part
        // is just one element among others.
        EXPECT_TRUE(token.IsError()) << text.substr(0, 40);
        EXPECT_EQ(token.Value(), "nesting too deep") << text.substr(0, 40);
    }
    EXPECT_TRUE(Read(Nested(256, "[", "", "]")).IsArray());
    // 254 objects, the array and the value in it make exactly 256 levels.
    const JsonToken fine = Read(Nested(254, R"({"a": )", "[true]", "}"));
    ASSERT_TRUE(fine.IsObject());
    EXPECT_EQ(fine.Get("a").Get("a").Kind(), JsonToken::kObject);
}

TEST(JsonToken, QueriesOnOtherKindsAnswerNothing) {
    // A token made without arguments is an error with no message.
    const JsonToken made;
    EXPECT_TRUE(made.IsError());
    EXPECT_EQ(made.Value(), "");
    EXPECT_EQ(JsonToken::Error("boom").Value(), "boom");
    // Leading blanks and a trailing unit do not stop the conversion; text without a leading number
    // gives 0, and so does a true literal.
    EXPECT_EQ(JsonToken(JsonToken::kString, " 2.5kg").AsNumber(), 2.5);
    EXPECT_EQ(JsonToken(JsonToken::kString, "kg").AsNumber(), 0);
    EXPECT_EQ(JsonToken(JsonToken::kTrue, "true").AsNumber(), 0);
    EXPECT_EQ(JsonToken(JsonToken::kNumber, " +7").AsNumber(), 7);
    // A kind that is not among the known ones is treated as an error.
    EXPECT_TRUE(JsonToken("other", "x").IsError());
    EXPECT_EQ(JsonToken(JsonToken::kNull, "null").Length(), 0u);
    EXPECT_TRUE(JsonToken(JsonToken::kNull, "null").Members().empty());

    JsonToken copy = Read("[1,2]");
    JsonToken original = copy;
    copy.Set(std::vector<JsonToken>{});
    EXPECT_EQ(original.Length(), 2u);  // tokens are values
    EXPECT_EQ(copy.Length(), 0u);
    JsonToken assigned = Read("{}");
    // Assignment replaces the kind along with the contents, and emptying the source afterwards
    // does not reach the assigned token.
    assigned = original;
    original.Set(std::vector<JsonToken>{});
    EXPECT_EQ(assigned.Kind(), JsonToken::kArray);
    EXPECT_EQ(assigned.AsSet(), "1;2");
    JsonToken moved = std::move(assigned);
    EXPECT_EQ(moved.AsSet(), "1;2");
}

}  // namespace
}  // namespace weft
