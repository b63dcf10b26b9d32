#pragma once

#include <random>

namespace weft {

// The random source of elements that choose: one engine per thread, so a choice made on the
// work queue never races one made on the main thread. Tests seed it.
std::mt19937& ExportRandom();

}  // namespace weft
