/*
 * Checks that a string type keeps one text readable in two forms at once, as a zero-terminated C
 * string and as a Pascal string whose first byte is the length. A shared helper compares both
 * forms and the size after each construction, assignment or cut, so a change that updates just one
 * form shows up at once. The length byte sets the ceiling of 255 characters that the cutting tests
 * probe.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "foundation/text/PString.h"

namespace weft {
namespace {

// Length-prefixed bytes of a text of at most 255 characters.
std::basic_string<unsigned char> Prefixed(std::string const& text) {
    // The count goes into one byte, which is why the text may not exceed 255 characters: 256 would
    // be stored as 0. For "note" the bytes are 4, n, o, t, e.
    std::basic_string<unsigned char> bytes(1, static_cast<unsigned char>(text.size()));
    bytes.append(text.begin(), text.end());
    return bytes;
}

void ExpectForms(PString const& s, std::string const& text) {
    EXPECT_EQ(std::string(s.c_str()), text);
    // A fatal check, because the next line reads size() bytes after the length byte and needs that
    // count to be right.
    ASSERT_EQ(s.size(), static_cast<int>(text.size()));
    EXPECT_EQ(std::string(reinterpret_cast<char const*>(s.p_str()) + 1, s.size()), text);
}

TEST(PStringTest, BothFormsHoldTheSameText) {
    ExpectForms(PString(), "");
    EXPECT_TRUE(PString().empty());
    ExpectForms(PString("note"), "note");
    ExpectForms(PString(std::string("note")), "note");
    ExpectForms(PString(Prefixed("note").c_str()), "note");
    PString s;
    s = "abc";
    ExpectForms(s, "abc");
    s = Prefixed("xy").c_str();
    ExpectForms(s, "xy");
    s = std::string("z");
    ExpectForms(s, "z");
    PString copy(s);
    ExpectForms(copy, "z");
    copy = PString("w");
    ExpectForms(copy, "w");
}

TEST(PStringTest, LongTextIsCutTo255) {
    PString s(std::string(300, 'x'));
    ExpectForms(s, std::string(255, 'x'));
    ExpectForms(PString(std::string(254, 'y')), std::string(254, 'y'));
}

TEST(PStringTest, Truncate) {
    PString s(std::string(300, 'x'));
    s.Truncate(300);
    EXPECT_EQ(s.size(), 255);
    // The limit counts one byte beyond the characters, so 256 still allows 255 of them and 10
    // leaves 9. A limit above the current length changes nothing, and zero or a negative one
    // empties the string.
    s.Truncate(256);
    EXPECT_EQ(s.size(), 255);
    s.Truncate(10);
    ExpectForms(s, std::string(9, 'x'));
    s.Truncate(20);
    EXPECT_EQ(s.size(), 9);
    s.Truncate(0);
    ExpectForms(s, "");
    PString t("abc");
    t.Truncate(-5);
    EXPECT_TRUE(t.empty());
}

TEST(PStringTest, ConstructorLimitFitsABufferOfThatSize) {
    ExpectForms(PString(std::string(40, 'a'), 32), std::string(31, 'a'));
    ExpectForms(PString(std::string(40, 'a').c_str(), 32), std::string(31, 'a'));
    ExpectForms(PString(Prefixed(std::string(40, 'a')).c_str(), 32), std::string(31, 'a'));
    ExpectForms(PString("short", 32), "short");
    // A limit of 0 leaves this text uncut, unlike Truncate(0), which empties the string.
    ExpectForms(PString("kept whole", 0), "kept whole");
}

TEST(PStringTest, RemoveSpecialMenuCharacters) {
    struct Case {
        std::string text;
        std::string expected;
    };
    // A hyphen is replaced just at the start, so "a-b" stays. Each replaced character becomes one
    // space, which keeps the length: seven between x and y give seven spaces. Empty text becomes
    // three dots.
    for (const Case& c : {Case{"-a/b", " a b"}, Case{"a-b", "a-b"}, Case{"x^!(/;<\ry", "x       y"},
                          Case{"", "..."}, Case{"plain", "plain"}}) {
        PString s(c.text);
        s.RemoveSpecialMenuCharacters();
        ExpectForms(s, c.expected);
    }
}

TEST(PStringTest, CopyTo) {
    unsigned char buffer[256];
    // The filler byte shows where writing stops: 100 characters and the length byte use indexes 0
    // to 100, so index 101 must still hold 0xEE.
    std::memset(buffer, 0xEE, sizeof buffer);
    PString s(std::string(100, 'q'));
    s.CopyTo(buffer, 0);
    EXPECT_EQ(buffer[0], 100);
    EXPECT_EQ(buffer[100], 'q');
    EXPECT_EQ(buffer[101], 0xEE);

    std::memset(buffer, 0xEE, sizeof buffer);
    s.CopyTo(buffer, 32);
    EXPECT_EQ(buffer[0], 31);
    EXPECT_EQ(buffer[31], 'q');
    EXPECT_EQ(buffer[32], 0xEE);
    EXPECT_EQ(s.size(), 31);  // the string itself was cut to fit
}

TEST(PStringTest, Comparisons) {
    PString s("abc");
    EXPECT_TRUE(s == PString("abc"));
    EXPECT_TRUE(s == "abc");
    EXPECT_TRUE(s == Prefixed("abc").c_str());
    EXPECT_TRUE(s != "abd");
    EXPECT_TRUE(s != PString("ab"));
    EXPECT_TRUE(s != Prefixed("abcd").c_str());
    EXPECT_FALSE(s != "abc");
}

TEST(PStringTest, RebuildingOneFormFromTheOther) {
    PString s("abc");
    EXPECT_EQ(s.CtoPstr()[0], 3);
    EXPECT_STREQ(s.PtoCstr(), "abc");
}

}  // namespace
}  // namespace weft
