#pragma once

#include <string_view>
#include <utility>

namespace weft::platform {

// Logs the exception being handled, under `where` (a queue's label, a callback's name).
// Call only from inside a catch block.
void LogEscapedException(std::string_view where) noexcept;

// Runs the block at the edge of a thread, a main-loop dispatch or a C callback, where an
// exception would end the program or unwind through C frames: one that escapes the block is
// logged under `where` and goes no further. True when the block returned normally.
template <class Block>
bool RunAtBoundary(std::string_view where, Block&& block) noexcept {
    try {
        std::forward<Block>(block)();
        return true;
    } catch (...) {
        LogEscapedException(where);
        return false;
    }
}

}  // namespace weft::platform
