#include "language/text/CharacterCuts.h"

#include <algorithm>

namespace weft {

namespace {

// The bytes after the first of a multi-byte character; a character has at most three.
bool IsContinuation(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}
constexpr int kMostContinuations = 3;

}  // namespace

std::size_t CharacterCuts::StartOfCharacter(std::string_view text, std::size_t position) {
    if (position >= text.size()) return position;
    std::size_t start = position;
    for (int i = 0; i < kMostContinuations && start > 0 && IsContinuation(text[start]); ++i) --start;
    // Stray continuation bytes belong to no character: the cut stays where it was asked for.
    return IsContinuation(text[start]) ? position : start;
}

std::string CharacterCuts::Reversed(std::string_view text) {
    std::string reversed;
    reversed.reserve(text.size());
    std::size_t end = text.size();
    while (end > 0) {
        std::size_t start = StartOfCharacter(text, end - 1);
        reversed.append(text.substr(start, end - start));
        end = start;
    }
    return reversed;
}

std::string CharacterCuts::Piece(std::string_view text, std::int64_t start,
                                 std::optional<std::int64_t> length) {
    auto const size = static_cast<std::int64_t>(text.size());
    if (start < 0) start += size;
    start = std::clamp<std::int64_t>(start, 0, size);
    std::int64_t end = size;
    if (length) end = start + std::clamp<std::int64_t>(*length, 0, size - start);
    auto const from = StartOfCharacter(text, static_cast<std::size_t>(start));
    auto const to = std::max(from, StartOfCharacter(text, static_cast<std::size_t>(end)));
    return std::string(text.substr(from, to - from));
}

}  // namespace weft
