#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>
#include <stdexcept>

namespace weft::packed {

// The lengths inside packed attributes and item contents: seven bits a byte, lowest first, the
// top bit set on every byte but the last, so that the usual short lengths take one byte. A length
// that must change in place is written in the widest form, padded with empty high groups.

constexpr std::size_t kWidest = 5;
constexpr std::size_t kMost = std::numeric_limits<std::uint32_t>::max();

inline std::uint32_t Checked(std::size_t length) {
    if (length > kMost) throw std::length_error("XML element too long");
    return static_cast<std::uint32_t>(length);
}

inline std::size_t LengthSize(std::uint32_t length) {
    std::size_t size = 1;
    for (; length >= 0x80; length >>= 7) ++size;
    return size;
}

inline char* WriteLength(char* out, std::uint32_t length) {
    for (; length >= 0x80; length >>= 7) *out++ = static_cast<char>(0x80 | (length & 0x7f));
    *out++ = static_cast<char>(length);
    return out;
}

inline char* WriteWideLength(char* out, std::uint32_t length) {
    for (std::size_t i = 1; i < kWidest; ++i, length >>= 7)
        *out++ = static_cast<char>(0x80 | (length & 0x7f));
    *out++ = static_cast<char>(length);
    return out;
}

inline std::uint32_t ReadLength(char const*& at) {
    std::uint32_t length = 0;
    for (int shift = 0;; shift += 7) {
        auto byte = static_cast<unsigned char>(*at++);
        length |= static_cast<std::uint32_t>(byte & 0x7f) << shift;
        if (byte < 0x80) return length;
    }
}

}  // namespace weft::packed
