#pragma once

#include <chrono>

namespace weft::test {

// Long enough never to run out on a loaded machine; only a fault makes a test wait this long.
inline constexpr std::chrono::seconds kPatience{30};
// For waits that must run out: the work is held back, so nothing can finish within it.
inline constexpr std::chrono::milliseconds kShort{30};

}  // namespace weft::test
