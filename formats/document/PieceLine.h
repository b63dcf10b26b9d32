#pragma once

#include <cstddef>
#include <functional>

namespace weft {

// Makes a long sequence of pieces on several threads and hands them on in their order. The
// calling thread fills each piece's input, any thread makes it, and the calling thread hands
// the made pieces on one by one in order, making waiting pieces itself while the next one is
// not ready. Pieces live in a few reused slots, so what is held stays bounded however long the
// sequence.
class PieceLine {
public:
    struct Work {
        // Puts the next piece's input in the slot; false once there is none left.
        std::function<bool(std::size_t slot)> fill;
        // Makes the piece in the slot, on any of the threads.
        std::function<void(std::size_t slot)> make;
        // Hands the made piece in the slot on, on the calling thread.
        std::function<void(std::size_t slot)> pass;
    };

    // Runs the work with `helpers` threads beside the calling one over `slots` slots (at least
    // one); returns once every piece is handed on.
    static void Run(unsigned helpers, std::size_t slots, Work const& work);
};

}  // namespace weft
