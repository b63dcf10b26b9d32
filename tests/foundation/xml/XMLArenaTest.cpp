#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "foundation/xml/XMLArena.h"

namespace weft {
namespace {

// What is handed out after a position is taken back, over several blocks and one block of its
// own for something big; from then on the same requests are served from the same room, and what
// came before the position is untouched.
TEST(XMLArena, RewindingReusesTheRoomHandedOutSince) {
    XMLArena arena;
    auto* before = static_cast<char*>(arena.Allocate(100, 8));
    std::memset(before, 'k', 100);
    XMLArena::Position position = arena.Now();
    std::vector<std::size_t> const sizes = {64, 5000, 40000, 900000, 100000, 16};
    auto fill = [&] {
        std::vector<void*> handed;
        for (std::size_t size : sizes) {
            handed.push_back(arena.Allocate(size, 8));
            std::memset(handed.back(), 'x', size);
        }
        return handed;
    };
    std::vector<void*> first = fill();
    arena.Rewind(position);
    std::vector<void*> second = fill();
    EXPECT_EQ(second[0], first[0]);
    for (int round = 0; round < 3; ++round) {
        arena.Rewind(position);
        EXPECT_EQ(fill(), second);
    }
    EXPECT_EQ(std::vector<char>(before, before + 100), std::vector<char>(100, 'k'));
}

}  // namespace
}  // namespace weft
