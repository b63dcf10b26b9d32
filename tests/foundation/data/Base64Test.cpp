/*
 * Pins the Base64 text form in both directions. Encode breaks lines with carriage returns and
 * closes with one more, while Decode passes over characters outside the alphabet. Base64Decoder
 * takes one character per call and gives the bytes gathered so far through Result.
 */
#include <gtest/gtest.h>

#include <string>

#include "foundation/data/Base64.h"

namespace weft {
namespace {

std::string Bytes(std::size_t count) {
    std::string bytes;
    // The values run 1, 8, 15 and so on, wrapping within a byte.
    for (std::size_t i = 0; i < count; ++i) bytes.push_back(static_cast<char>(i * 7 + 1));
    return bytes;
}

struct EncodeCase {
    std::string input;
    std::string expected;
};

TEST(Base64, EncodesShortTextsWithPaddingAndClosingReturn) {
    const EncodeCase cases[] = {
        {"", "\r"},
        {"M", "TQ==\r"},
        {"Ma", "TWE=\r"},
        {"Man", "TWFu\r"},
        {std::string("\xff\xfe\x00", 3), "//4A\r"},
    };
    for (const auto& c : cases) EXPECT_EQ(Base64::Encode(c.input), c.expected) << c.input;
}

TEST(Base64, BreaksLinesAfterSeventySixCharactersWithCarriageReturns) {
    // 57 bytes are 19 groups of three and fill exactly 76 characters. The line's own break and the
    // closing return both follow, hence 78.
    const std::string full = Base64::Encode(Bytes(57));
    ASSERT_EQ(full.size(), 78u);
    EXPECT_EQ(full.substr(76), "\r\r");
    EXPECT_EQ(full.find('\r'), 76u);

    const std::string longer = Base64::Encode(Bytes(60));
    ASSERT_EQ(longer.size(), 76u + 1 + 4 + 1);
    EXPECT_EQ(longer[76], '\r');
    EXPECT_EQ(longer.back(), '\r');
    EXPECT_EQ(longer.find('\n'), std::string::npos);

    // The padded tail does not count towards the line: 56 bytes stay on one line.
    const std::string tail = Base64::Encode(Bytes(56));
    // 18 whole groups give 72 characters and the padded group 4 more, so only the closing return
    // follows.
    EXPECT_EQ(tail.size(), 76u + 1);
    EXPECT_EQ(tail.find('\r'), 76u);
    EXPECT_EQ(tail[75], '=');
}

TEST(Base64, RoundTripsEveryByteValueAcrossLines) {
    std::string all;
    for (int i = 0; i < 256; ++i) all.push_back(static_cast<char>(i));
    // 56, 57 and 58 lie on either side of a full line.
    for (std::size_t length : {0u, 1u, 2u, 3u, 56u, 57u, 58u, 256u}) {
        const std::string bytes = all.substr(0, length);
        EXPECT_EQ(Base64::Decode(Base64::Encode(bytes)), bytes) << length;
    }
}

TEST(Base64, DecodingSkipsEverythingOutsideTheAlphabet) {
    struct DecodeCase {
        std::string input;
        std::string expected;
    };
    // In the case with padding in the middle, TQ leaves four zero bits pending. They shift the
    // bytes 4D 61 6E that follow into 04 D6 16, and the last four bits are dropped.
    const DecodeCase cases[] = {
        {"TWFu", "Man"},
        {" T\tW\nF\ru ", "Man"},
        {"TQ", "M"},  // no padding needed
        {"TWE", "Ma"},
        {"TW*Fu", "Man"},               // a stray character is skipped, the bits go on
        {"TQ==TWFu", "M\x04\xd6\x16"},  // padding does not end decoding
        {"T", ""},                      // fewer than eight bits are dropped
        {"\xd4\xd7\xc6\xf5", "Man"},    // the high bit is ignored
    };
    for (const auto& c : cases) EXPECT_EQ(Base64::Decode(c.input), c.expected) << c.input;
}

TEST(Base64Decoder, ClassifiesCharactersAndCopiesItsState) {
    EXPECT_EQ(Base64Decoder::GetDecodeType('A'), 0);
    EXPECT_EQ(Base64Decoder::GetDecodeType('/'), 63);
    EXPECT_EQ(Base64Decoder::GetDecodeType('='), -1);
    EXPECT_EQ(Base64Decoder::GetDecodeType('\r'), -2);
    EXPECT_EQ(Base64Decoder::GetDecodeType('-'), -2);

    Base64Decoder first;
    for (char c : std::string("TW")) first(c);
    // TW is twelve bits: one byte is out and four bits wait in the copied state.
    Base64Decoder second = first;  // carries the pending bits along
    for (char c : std::string("Fu")) second(c);
    EXPECT_EQ(first.Result(), "M");
    EXPECT_EQ(second.Result(), "Man");
}

}  // namespace
}  // namespace weft
