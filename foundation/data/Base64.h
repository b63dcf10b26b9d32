#pragma once

#include <cstddef>
#include <cstdint>
#include <ostream>
#include <string>

namespace weft {

// Standard-alphabet Base64 as stored in documents: lines of 76 characters broken by a
// carriage return, and a carriage return at the very end. Stored documents carry this
// exact form, so it must not change.
class Base64 {
public:
    static const char* const Table;

    static std::string Encode(const std::string& text);
    static void Encode(std::ostream& stream, const unsigned char* bytes, std::size_t length);
    static std::string Decode(const std::string& text);
};

// Tolerant decoder fed one character at a time: anything outside the alphabet (padding,
// white space, line ends, stray bytes) carries no bits and is skipped.
class Base64Decoder {
public:
    Base64Decoder();
    virtual ~Base64Decoder() = default;
    Base64Decoder(const Base64Decoder&) = default;
    Base64Decoder& operator=(const Base64Decoder&) = default;

    void operator()(char c);
    const std::string& Result() const { return result_; }

    // The 6-bit value of the character's low seven bits; -1 for '=', -2 for anything else.
    static int GetDecodeType(char c);
    static void Initialize();

private:
    int lastType_ = 0;
    std::uint32_t accumulator_ = 0;
    std::uint16_t pending_ = 0;
    std::int16_t bitsPerCharacter_ = 6;
    std::string result_;
};

}  // namespace weft
