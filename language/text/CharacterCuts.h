#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace weft {

// Byte positions in UTF-8 text that never split a character.
class CharacterCuts {
public:
    // The position itself, or the start of the multi-byte character it falls inside.
    static std::size_t StartOfCharacter(std::string_view text, std::size_t position);
    // The characters in reverse order, each with its bytes in their own order.
    static std::string Reversed(std::string_view text);
    // The bytes from start (counted from the end when negative) for length bytes (none when
    // negative, the rest without a length), clamped to the text; both ends are moved back to
    // the start of the character they fall inside.
    static std::string Piece(std::string_view text, std::int64_t start, std::optional<std::int64_t> length);
};

}  // namespace weft
