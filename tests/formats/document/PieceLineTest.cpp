/*
 * Exercises PieceLine::Run, which moves pieces through a fixed number of slots in three stages:
 * fill, make and pass. Fill and pass run on the calling thread, while make may run on helpers, so
 * the tests keep their plain counters in the first two and use an atomic in the third. One test
 * checks order, count and slot limit, the other what happens when a make throws.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <stdexcept>
#include <thread>
#include <vector>

#include "formats/document/PieceLine.h"

namespace weft::test {
namespace {

// Pieces made on any thread, some slower than others, reach the calling thread in the order
// they were filled, each once, and never more of them are under way than there are slots.
TEST(PieceLine, HandsEveryPieceOnInOrderWithinItsSlots) {
    struct Case {
        unsigned helpers;
        std::size_t slots;
        std::size_t pieces;
    };
    // The edge cases are no helpers, no pieces at all, a single slot, and zero slots, which must
    // work as one.
    for (Case const& c :
         std::vector<Case>{{0, 1, 5}, {0, 3, 0}, {1, 1, 7}, {3, 8, 200}, {5, 2, 50}, {2, 0, 9}}) {
        SCOPED_TRACE(testing::Message() << c.helpers << " helpers, " << c.slots << " slots");
        std::size_t const slots = std::max<std::size_t>(c.slots, 1);
        // Indexed by slot, not by piece, so an entry is reused once its piece has been passed on.
        std::vector<std::size_t> input(slots), made(slots);
        std::vector<std::size_t> passed;
        std::size_t filled = 0;
        std::atomic<int> makes{0};
        std::thread::id const caller = std::this_thread::get_id();
        PieceLine::Run(c.helpers, c.slots,
                       {.fill =
                            [&](std::size_t slot) {
                                EXPECT_EQ(std::this_thread::get_id(), caller);
                                // Checked before filling, so there must be room for one more: with
                                // 2 slots, 5 filled and 4 passed is fine, 5 filled and 3 passed is
                                // not.
                                EXPECT_LT(filled - passed.size(), slots);
                                if (filled == c.pieces) return false;
                                input[slot] = filled++;
                                return true;
                            },
                        .make =
                            [&](std::size_t slot) {
                                // Every third piece is slow, so with several helpers later pieces
                                // can be finished first and the order has to be restored.
                                if (input[slot] % 3 == 0)
                                    std::this_thread::sleep_for(std::chrono::microseconds(200));
                                // The factor, undone in pass, shows that pass sees the result of
                                // make.
                                made[slot] = input[slot] * 10;
                                ++makes;
                            },
                        .pass =
                            [&](std::size_t slot) {
                                EXPECT_EQ(std::this_thread::get_id(), caller);
                                passed.push_back(made[slot] / 10);
                            }});
        ASSERT_EQ(passed.size(), c.pieces);
        for (std::size_t i = 0; i < passed.size(); ++i) EXPECT_EQ(passed[i], i);
        EXPECT_EQ(makes.load(), static_cast<int>(c.pieces));
    }
}

// A piece that fails, on a helper or on the calling thread, fails the whole run there, and no
// piece after it is handed on.
TEST(PieceLine, AFailedPieceIsThrownOnTheCallingThread) {
    for (unsigned helpers : {0u, 3u}) {
        SCOPED_TRACE(testing::Message() << helpers << " helpers");
        // One entry per slot, so the size must match the 4 given to Run.
        std::vector<std::size_t> input(4);
        std::size_t filled = 0;
        std::size_t passed = 0;
        PieceLine::Work const work{.fill =
                                       [&](std::size_t slot) {
                                           // Well beyond piece 9, so the failure comes while there
                                           // is still work to fill.
                                           if (filled == 40) return false;
                                           input[slot] = filled++;
                                           return true;
                                       },
                                   .make =
                                       [&](std::size_t slot) {
                                           if (input[slot] == 9) throw std::runtime_error("no room");
                                       },
                                   .pass =
                                       [&](std::size_t slot) {
                                           EXPECT_LT(input[slot], 9u);
                                           ++passed;
                                       }};
        EXPECT_THROW(PieceLine::Run(helpers, 4, work), std::runtime_error);
        // Pieces 0 to 8 may be passed on, nine at most. Fewer is allowed, since the run may end
        // before the finished ones are handed over.
        EXPECT_LE(passed, 9u);
    }
}

}  // namespace
}  // namespace weft::test
