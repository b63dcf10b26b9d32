#pragma once

#include <cstdint>

#include "foundation/text/PString.h"

namespace weft {

// One note record of the legacy document format as read into memory: the fields a note takes
// from it. Texts are Mac Roman; the position is 16.16 fixed point.
struct WfwCellStruct {
    // Flag bits choosing the text's alignment.
    static constexpr std::uint32_t kCentered = 0x10;
    static constexpr std::uint32_t kRightAligned = 0x20;

    std::uint32_t number = 0;
    PString creator;
    PString name;
    PString entryScript;
    PString exitScript;
    std::int32_t x = 0;
    std::int32_t y = 0;
    std::uint32_t flags = 0;
};

}  // namespace weft
