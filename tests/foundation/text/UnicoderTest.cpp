/*
 * Tests a converter between one 8-bit encoding and Unicode text in either UTF-8 or UTF-16 form,
 * both chosen at construction. Failure has no separate signal: a conversion that cannot be
 * completed gives an empty string, just as empty input does. Other tests cover the guess that
 * 8-bit input is really UTF-16, which alters how ToUnicode reads it, and the shared work buffer.
 */
#include <gtest/gtest.h>

#include <string>

#include "foundation/text/Unicoder.h"

namespace weft {
namespace {

// Writes each unit low byte first, whatever the byte order of the machine, so U+00E9 becomes E9
// 00.
std::string UTF16LE(std::u16string const& units) {
    std::string bytes;
    for (char16_t unit : units) {
        bytes += static_cast<char>(unit & 0xFF);
        bytes += static_cast<char>(unit >> 8);
    }
    return bytes;
}

TEST(UnicoderTest, MacRomanRoundTripsEveryByte) {
    Unicoder macRoman(Unicoder::Form::UTF8, Unicoder::Encoding::MacRoman);
    std::string all;
    // Starts at 1, so the string has no zero byte, and covers the 255 other values.
    for (int b = 1; b < 256; ++b) all += static_cast<char>(b);
    std::string utf8 = macRoman.ToUnicode(all);
    EXPECT_FALSE(utf8.empty());
    EXPECT_EQ(macRoman.FromUnicode(utf8), all);
}

TEST(UnicoderTest, UnmappableCharacterFailsTheWholeConversion) {
    Unicoder macRoman(Unicoder::Form::UTF8, Unicoder::Encoding::MacRoman);
    EXPECT_EQ(macRoman.FromUnicode("caf\xC3\xA9"), "caf\x8E");
    // One character without a Mac Roman byte discards the part that would have converted.
    EXPECT_EQ(macRoman.FromUnicode("caf\xC3\xA9 \xE4\xB8\xAD"), "");  // a CJK character
    EXPECT_EQ(macRoman.FromUnicode("bad \xFF utf-8"), "");

    Unicoder latin1(Unicoder::Form::UTF8, Unicoder::Encoding::ISOLatin1);
    EXPECT_EQ(latin1.FromUnicode("caf\xC3\xA9"), "caf\xE9");
    EXPECT_EQ(latin1.FromUnicode("\xE2\x80\xA2"), "");  // the bullet has no Latin 1 byte
    EXPECT_EQ(latin1.ToUnicode("\xE9t\xE9"), "\xC3\xA9t\xC3\xA9");
}

TEST(UnicoderTest, UTF16Form) {
    // In this form the Unicode side is a string of raw bytes, two to a unit, low byte first.
    Unicoder latin1(Unicoder::Form::UTF16, Unicoder::Encoding::ISOLatin1);
    EXPECT_EQ(latin1.FromUnicode(UTF16LE(u"\u00E9t\u00E9")), "\xE9t\xE9");
    EXPECT_EQ(latin1.ToUnicode("\xE9t"), UTF16LE(u"\u00E9t"));
}

TEST(UnicoderTest, EmptyInputGivesEmptyOutput) {
    Unicoder macRoman(Unicoder::Form::UTF8, Unicoder::Encoding::MacRoman);
    EXPECT_EQ(macRoman.ToUnicode(""), "");
    EXPECT_EQ(macRoman.FromUnicode(""), "");
}

TEST(UnicoderTest, AfterCleanupNothingConverts) {
    Unicoder macRoman(Unicoder::Form::UTF8, Unicoder::Encoding::MacRoman);
    // The two directions are closed separately: ToUnicode still works until its own cleanup.
    // Converting after a cleanup gives an empty string.
    macRoman.CleanupFromUnicode();
    EXPECT_EQ(macRoman.FromUnicode("abc"), "");
    EXPECT_EQ(macRoman.ToUnicode("abc"), "abc");
    macRoman.CleanupToUnicode();
    EXPECT_EQ(macRoman.ToUnicode("abc"), "");
}

TEST(UnicoderTest, SeemsToBeUTF16CountsZeroBytes) {
    // The number of zero bytes decides, not their share: three in six bytes are too few, four in
    // eight are enough.
    EXPECT_FALSE(Unicoder::SeemsToBeUTF16(std::string("a\0b\0c\0", 6)));
    EXPECT_TRUE(Unicoder::SeemsToBeUTF16(std::string("a\0b\0c\0d\0", 8)));
    EXPECT_TRUE(Unicoder::SeemsToBeUTF16(std::string("\0\0\0\0", 4)));
    EXPECT_FALSE(Unicoder::SeemsToBeUTF16("abcdefgh"));
}

TEST(UnicoderTest, BytesThatSeemToBeUTF16AreReadAsLittleEndianUnits) {
    // Both inputs are long enough to pass the guess. The first has four zero bytes in four units;
    // the second needs five units, as its CJK unit 4E2D has none.
    Unicoder macRoman(Unicoder::Form::UTF8, Unicoder::Encoding::MacRoman);
    // "é" as a UTF-16 unit becomes Latin 1 byte 0xE9, which then reads as Mac Roman (È).
    EXPECT_EQ(macRoman.ToUnicode(UTF16LE(u"ab\u00E9d")),
              "ab\xC3\x88"
              "d");
    // A unit beyond Latin 1 has no 8-bit form.
    EXPECT_EQ(macRoman.ToUnicode(UTF16LE(u"ab\u4E2Dde")), "");
}

TEST(UnicoderTest, BufferGrowsWithHeadroomAndKeepsItsContents) {
    char* buffer = Unicoder::Buffer(100000);
    buffer[99999] = 'x';
    // The same address shows that nothing was reallocated, so earlier pointers stay usable up to
    // this size. A smaller request does not shrink the buffer either.
    EXPECT_EQ(Unicoder::Buffer(120000), buffer);  // within the headroom of the first request
    EXPECT_EQ(Unicoder::Buffer(10), buffer);
    EXPECT_EQ(buffer[99999], 'x');
}

}  // namespace
}  // namespace weft
