/*
 * Tests a string type that takes text as UTF-8, Mac Roman or UTF-16 and gives it back in the other
 * forms. Sizes, positions and iterators count UTF-16 units, not bytes or characters, so many tests
 * use an accented letter (two bytes, one unit) and an emoji (four bytes, two units) to tell these
 * apart. Bytes that are not well-formed UTF-8 are read as Mac Roman. The last test covers the
 * UTF-8 check by itself.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <thread>
#include <vector>

#include "foundation/text/UnicodeString.h"

namespace weft {
namespace {

const std::string kEAcute = "\xC3\xA9";            // é in UTF-8
const std::string kGrinning = "\xF0\x9F\x98\x80";  // U+1F600 in UTF-8

TEST(UnicodeStringTest, ValidUTF8KeepsItsBytesAndCountsUTF16Units) {
    UnicodeString text("caf" + kEAcute);
    // The accented letter takes two bytes but one unit, so five bytes count as four.
    EXPECT_EQ(text.size(), 4);
    EXPECT_EQ(text.at(3), u'\u00E9');
    EXPECT_EQ(text.UTF8(), "caf" + kEAcute);
    EXPECT_EQ(text.MacRoman(), "caf\x8E");
}

TEST(UnicodeStringTest, InvalidUTF8IsReadAsMacRoman) {
    // 0x8E is é in Mac Roman; alone it is no UTF-8.
    UnicodeString text(std::string("caf\x8E"));
    EXPECT_EQ(text.size(), 4);
    EXPECT_EQ(text.at(3), u'\u00E9');
    EXPECT_EQ(text.UTF8(), "caf" + kEAcute);
    EXPECT_EQ(text.MacRoman(), "caf\x8E");
}

TEST(UnicodeStringTest, MalformedUTF8FormsAreNotAccepted) {
    // An overlong slash and an encoded surrogate are each read as Mac Roman bytes.
    for (std::string bytes : {std::string("\xC0\xAF"), std::string("\xED\xA0\x80")}) {
        UnicodeString text(bytes);
        // As Mac Roman each byte is one character, hence one unit: two for the first case, three
        // for the second.
        EXPECT_EQ(text.size(), static_cast<int>(bytes.size())) << text.UTF8();
        // The repaired text is proper UTF-8, so reading it again must not change the count.
        EXPECT_EQ(UnicodeString(text.UTF8()).size(), text.size());
    }
}

TEST(UnicodeStringTest, MacRomanTextConvertsToUTF8) {
    UnicodeStringFromMacRoman text("\xA5 na\x95ve");  // bullet, "naïve"
    EXPECT_EQ(text.UTF8(), "\xE2\x80\xA2 na\xC3\xAFve");
    // Seven Mac Roman bytes make seven units, although the UTF-8 form takes ten bytes.
    EXPECT_EQ(text.size(), 7);
    EXPECT_FALSE(text.empty());
}

TEST(UnicodeStringTest, MacRomanOfACharacterMacRomanLacksIsEmpty) {
    // The conversion is all or nothing: the letter a is lost with the emoji, so an empty result
    // may come from text that is not empty.
    EXPECT_EQ(UnicodeString("a" + kGrinning).MacRoman(), "");
    EXPECT_EQ(UnicodeString("\xE2\x82\xAC").MacRoman(), "\xDB");  // the euro sign has a place
}

TEST(UnicodeStringTest, CharacterOutsideTheBasicPlaneIsTwoUnits) {
    UnicodeString text(kGrinning);
    EXPECT_EQ(text.size(), 2);
    // Subtracting 0x10000 from 0x1F600 leaves 0xF600. Its upper bits, 0x3D, added to 0xD800 give
    // the first unit, and its low ten bits, 0x200, added to 0xDC00 give the second.
    EXPECT_EQ(text.at(0), 0xD83D);
    EXPECT_EQ(text.at(1), 0xDE00);
    // Positions outside the text give 0 instead of failing.
    EXPECT_EQ(text.at(2), 0);
    EXPECT_EQ(text.at(-1), 0);
}

TEST(UnicodeStringTest, SubstringsAreClamped) {
    struct Case {
        int pos;
        int len;
        std::string expected;
    };
    UnicodeString text("abcdef");
    // A negative start moves to 0 without shortening the length, so -3 with 2 gives "ab", not an
    // empty string. A length that runs past the end is cut, and a negative one gives nothing.
    for (const Case& c : std::vector<Case>{{-3, 2, "ab"},
                                           {4, 10, "ef"},
                                           {10, 2, ""},
                                           {2, -1, ""},
                                           {1, 3, "bcd"},
                                           {0, 6, "abcdef"},
                                           {6, 0, ""}}) {
        EXPECT_EQ(text.substr(c.pos, c.len).UTF8(), c.expected) << c.pos << ", " << c.len;
    }
    EXPECT_EQ(text.substr(3).UTF8(), "def");
    EXPECT_EQ(text.substr(-2).UTF8(), "abcdef");
    // The extreme values need clamping before any arithmetic, since 6 - INT_MIN does not fit an
    // int.
    EXPECT_EQ(text.substr(INT_MIN).UTF8(), "abcdef");
    EXPECT_EQ(text.substr(INT_MAX).UTF8(), "");
}

TEST(UnicodeStringTest, SubstringsCountUnitsNotBytes) {
    UnicodeString text(kEAcute + kGrinning + "z");
    // Units run é 0, emoji 1 and 2, z 3. Counted in bytes, the same range would begin in the
    // middle of the é.
    EXPECT_EQ(text.substr(1, 2).UTF8(), kGrinning);
    EXPECT_EQ(text.substr(3).UTF8(), "z");
}

TEST(UnicodeStringTest, EmptyFollowsTheCurrentText) {
    EXPECT_TRUE(UnicodeString().empty());
    EXPECT_EQ(UnicodeString().size(), 0);
    EXPECT_EQ(UnicodeString().UTF8(), "");
    EXPECT_TRUE(UnicodeString("", false).empty());
    EXPECT_FALSE(UnicodeString("x", false).empty());
    UnicodeString text("abc");
    text.clear();
    EXPECT_TRUE(text.empty());
    EXPECT_EQ(text.size(), 0);
    // Clearing must drop the converted forms along with the text, or an old one could still be
    // returned.
    EXPECT_EQ(text.MacRoman(), "");
}

TEST(UnicodeStringTest, UTF16FormEndsAtTheFirstZeroByte) {
    // The explicit length is needed because a plain literal would stop at the zero. All five bytes
    // stay in the UTF-8 form, while the unit count ends at 2.
    UnicodeString text(std::string("ab\0cd", 5));
    EXPECT_EQ(text.size(), 2);
    EXPECT_EQ(text.UTF8(), std::string("ab\0cd", 5));
}

TEST(UnicodeStringTest, MadeFromUTF16) {
    UnicodeString text(u"n\u00E9e");
    EXPECT_EQ(text.UTF8(), "n" + kEAcute + "e");
    // Without a byte order mark the units are read high byte first. A mark selects the order and
    // is not part of the resulting text.
    EXPECT_EQ(UnicodeString::FromUTF16(std::string("\0a\0b", 4)).UTF8(), "ab");
    EXPECT_EQ(UnicodeString::FromUTF16(std::string("\xFE\xFF\0a", 4)).UTF8(), "a");
    // The literal is split because a hexadecimal escape takes in as many hex digits as follow, and
    // the letter a is one.
    EXPECT_EQ(UnicodeString::FromUTF16(std::string("\xFF\xFE"
                                                   "a\0",
                                                   4))
                  .UTF8(),
              "a");
    EXPECT_EQ(UnicodeString::FromUTF16LE(std::string("a\0\xE9\0", 4)).UTF8(), "a" + kEAcute);
    // Read low byte first, these four bytes are the units D83D and DE00, the surrogate pair of the
    // emoji.
    EXPECT_EQ(UnicodeString::FromUTF16LE(std::string("\x3D\xD8\x00\xDE", 4)).UTF8(), kGrinning);
}

TEST(UnicodeStringTest, HalfASurrogatePairKeepsItsUnitsButHasNoUTF8) {
    // Cutting between the two units is allowed. The lone half can still be counted and read, but
    // it is no character, so its UTF-8 form is empty.
    UnicodeString half = UnicodeString(kGrinning).substr(0, 1);
    EXPECT_EQ(half.size(), 1);
    EXPECT_EQ(half.at(0), 0xD83D);
    EXPECT_EQ(half.UTF8(), "");
}

TEST(UnicodeStringTest, CopiesAndAssignmentsKeepTheText) {
    UnicodeString original(std::string("caf\x8E"));
    EXPECT_EQ(original.size(), 4);  // repairs the bytes as Mac Roman
    UnicodeString copy(original);
    EXPECT_EQ(copy.UTF8(), "caf" + kEAcute);
    UnicodeString assigned("something else");
    // Asking for the size first gives the target units of its own, so the checks after the
    // assignment show that the old 14 are replaced, not just the bytes.
    EXPECT_EQ(assigned.size(), 14);
    assigned = original;
    EXPECT_EQ(assigned.size(), 4);
    EXPECT_EQ(assigned.UTF8(), "caf" + kEAcute);
}

TEST(UnicodeStringTest, RemoveControlCharactersKeepsTabAndLineEnds) {
    UnicodeString text(
        "a\tb\nc\rd\x01"
        "e\x02\x1F"
        "f");
    UnicodeString result = text.RemoveControlCharacters();
    EXPECT_EQ(result.UTF8(), "a\tb\nc\rdef");
    // The call changes the string itself besides returning the result, so both must read the same
    // and the size must follow.
    EXPECT_EQ(text.UTF8(), "a\tb\nc\rdef");
    EXPECT_EQ(text.size(), 9);
}

TEST(UnicodeStringTest, RemoveControlCharactersOfMacRomanText) {
    // Text given as Mac Roman must come back cleaned in both encodings, so a form held from before
    // the removal may not survive it.
    UnicodeStringFromMacRoman text("\x8E\x01");
    EXPECT_EQ(text.RemoveControlCharacters().UTF8(), kEAcute);
    EXPECT_EQ(text.MacRoman(), "\x8E");
}

TEST(UnicodeStringTest, EscapeSlashes) {
    UnicodeString text("a/b/" + kEAcute);
    EXPECT_EQ(text.EscapeSlashes().UTF8(), "a\\/b\\/" + kEAcute);
    // The string itself is changed: five units plus a backslash for each of the two slashes make
    // seven.
    EXPECT_EQ(text.size(), 7);
    UnicodeString plain("no slashes");
    EXPECT_EQ(plain.EscapeSlashes().UTF8(), "no slashes");
}

TEST(UnicodeStringTest, CaseChanges) {
    UnicodeString text(
        "Stra\xC3\x9F"
        "e \xC3\x89t\xC3\xA9");  // "Straße Été"
    EXPECT_EQ(text.Lowercase().UTF8(),
              "stra\xC3\x9F"
              "e \xC3\xA9t\xC3\xA9");
    EXPECT_EQ(text.Uppercase().UTF8(), "STRASSE \xC3\x89T\xC3\x89");
    // The sharp s has no single capital here and becomes SS, so ten units grow to eleven. Code
    // that changes case may not assume an unchanged length.
    EXPECT_EQ(text.Uppercase().size(), 11);
}

TEST(UnicodeStringTest, Comparisons) {
    UnicodeString apple("apple"), Apple("Apple"), banana("banana");
    EXPECT_TRUE(Apple.Less(apple));  // literal: capitals sort first
    EXPECT_FALSE(apple.Less(Apple));
    // A text is not less than itself, which sorting and ordered containers require of their
    // comparison.
    EXPECT_FALSE(apple.Less(apple));
    EXPECT_TRUE(apple.Less(banana));
    EXPECT_TRUE(Apple.LessCaseInsensitive(banana));
    // Neither order is less when just the case differs, so the two count as equivalent in a sort
    // that ignores case.
    EXPECT_FALSE(apple.LessCaseInsensitive(Apple));
    EXPECT_FALSE(Apple.LessCaseInsensitive(apple));
    EXPECT_TRUE(apple.EqualCaseInsensitive(Apple));
    // Ignoring case must reach beyond ASCII, to accented letters.
    EXPECT_TRUE(UnicodeString("\xC3\x89T\xC3\x89").EqualCaseInsensitive(UnicodeString("\xC3\xA9t\xC3\xA9")));
    EXPECT_FALSE(apple.EqualCaseInsensitive(banana));
    EXPECT_TRUE(apple == UnicodeString("apple"));
    EXPECT_FALSE(apple == Apple);
    // The same text from both sides compares equal.
    EXPECT_TRUE(UnicodeStringFromMacRoman("\x8E") == UnicodeString(kEAcute));
}

// The emoji starts with the unit D83D, which is below FF21, although its code point 1F600 is above
// it.
TEST(UnicodeStringTest, LiteralOrderIsByUTF16Units) {
    // U+FF21 sorts after a surrogate pair by UTF-16 units, before it by code points.
    EXPECT_TRUE(UnicodeString(kGrinning).Less(UnicodeString("\xEF\xBC\xA1")));
}

TEST(UnicodeStringTest, ToJSONEscapesForTheInsideOfAJSONString) {
    struct Case {
        std::string text;
        std::string json;
    };
    for (const Case& c : std::vector<Case>{
             {"plain", "plain"},
             {"say \"hi\"", "say \\\"hi\\\""},
             {"it's", "it's"},
             {"a/b\\c", "a\\/b\\\\c"},
             {"\b\t\n\f\r", "\\b\\t\\n\\f\\r"},
             {"v\x0Bt", "v\\u000Bt"},
             {std::string("\x01\x1F\0", 3), "\\u0001\\u001F\\u0000"},
             {"caf" + kEAcute + kGrinning, "caf" + kEAcute + kGrinning},
             {"caf\x8E", "caf" + kEAcute},  // not UTF-8: read as Mac Roman
         }) {
        EXPECT_EQ(UnicodeString(c.text).ToJSON(), c.json) << c.text;
    }
}

TEST(UnicodeStringTest, IteratorsWalkUnits) {
    UnicodeString text("a" + kGrinning + "b");
    std::u16string units;
    for (char16_t unit : text) units.push_back(unit);
    EXPECT_EQ(units, u"a\U0001F600b");
    EXPECT_EQ(text.end() - text.begin(), 4);
    EXPECT_EQ((text.begin() + 3).offset(), 3);
    // The range includes its first position and excludes its last, so offsets 1 to 3 cover the two
    // units of the emoji.
    EXPECT_EQ((text.begin() + 1)._substr(text.begin() + 3).UTF8(), kGrinning);
    EXPECT_EQ(UnicodeString(text.begin() + 3, text.end()).UTF8(), "b");
}

TEST(UnicodeStringTest, SeparateStringsConvertOnSeparateThreadsAtOnce) {
    // Each pass builds new strings, so the threads share no string object and any clash would come
    // from state behind the conversions. The loop stops at the first wrong result.
    auto convert = [](std::string const& utf8, std::string const& macRoman, bool* ok) {
        for (int i = 0; i < 2000 && *ok; ++i) {
            *ok = UnicodeString(utf8).MacRoman() == macRoman &&
                  UnicodeStringFromMacRoman(macRoman).UTF8() == utf8;
        }
    };
    bool firstOK = true, secondOK = true;
    std::thread first(convert, "caf" + kEAcute, "caf\x8E", &firstOK);
    std::thread second(convert, "\xE2\x80\xA2 na\xC3\xAFve", "\xA5 na\x95ve", &secondOK);
    // Both threads write through pointers to locals of this test, so they must be joined before
    // the flags are read or go out of scope.
    first.join();
    second.join();
    EXPECT_TRUE(firstOK);
    EXPECT_TRUE(secondOK);
}

TEST(IsUTF8, AcceptsOnlyWellFormedBytes) {
    struct Case {
        std::string bytes;
        bool expected;
    };
    // In the word-sized cases, seven ASCII bytes put C3 last in one eight-byte word and A9 first
    // in the next. The final case has a whole word of zeros, which must not end the check before
    // the bad bytes after it. Texts with zeros carry an explicit length.
    const Case cases[] = {
        {"", true},
        {"plain", true},
        {"caf\xC3\xA9", true},
        {"\xF0\x9F\x98\x80", true},   // outside the BMP
        {"caf\xE9", false},           // Latin 1
        {"\xC0\xAF", false},          // overlong
        {"\xED\xA0\x80", false},      // a surrogate
        {"\xE2\x82", false},          // cut short
        {"\xF4\x90\x80\x80", false},  // beyond U+10FFFF
        {std::string("a\0b", 3), true},
        // Past a long ASCII run, where the bytes are checked a word at a time.
        {"1234567\xC3\xA9 and more plain text", true},  // a character across two words
        {"12345678caf\xE9", false},
        {"1234567812345678\xE2\x82", false},
        {"abcdefgh\xF0\x9F\x98\x80 and more", true},
        {std::string("abcdefgh\0\0\0\0\0\0\0\0\xC0\xAF", 18), false},
    };
    for (const auto& c : cases) EXPECT_EQ(IsUTF8(c.bytes), c.expected) << c.bytes;
}

}  // namespace
}  // namespace weft
