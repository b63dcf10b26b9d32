#pragma once

#include <cstdint>

namespace weft {

// How much outside data a paste or a drop may bring: larger data, or an image whose header
// claims more pixels, is not imported. The program sets them from its configuration.
struct ImportLimits {
    std::int64_t bytes = std::int64_t{256} * 1024 * 1024;
    std::int64_t pixels = std::int64_t{100} * 1000 * 1000;

    // Main thread only.
    static ImportLimits& Current() {
        static ImportLimits limits;
        return limits;
    }
};

}  // namespace weft
