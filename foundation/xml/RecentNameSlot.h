#pragma once

#include <cstddef>
#include <string_view>

namespace weft {

// Where among a few slots a name met lately is kept: by its length and outer letters, which
// tell apart the handful of names a document uses over and over without hashing them whole.
inline std::size_t RecentNameSlot(std::string_view name, std::size_t slots) {
    if (name.empty()) return 0;
    auto first = static_cast<unsigned char>(name.front());
    auto last = static_cast<unsigned char>(name.back());
    return (name.size() * 7 + first * 3 + last) % slots;
}

}  // namespace weft
