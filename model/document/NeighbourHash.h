#pragma once

#include <cstddef>
#include <cstdint>

namespace weft {

// Hashes for the note index's tables that keep neighbours in neighbouring slots. Notes made one
// after another lie side by side in memory and mostly take consecutive numbers, so filing a
// document's notes walks through each table instead of touching a random slot, which memory
// would have to fetch, for every note. Each run of neighbours starts at a slot picked by
// hashing the run, so runs that repeat one another's pattern do not pile onto the same slots.
// The table's probe takes the slot from the bits above the lowest seven and compares the lowest
// seven first, so those are hashed from the whole key.
class NeighbourHash {
public:
    // A note by its address: a run is two megabytes, the regions notes are made in.
    std::size_t operator()(void const* address) const {
        auto bits = reinterpret_cast<std::uintptr_t>(address);
        return Mix(bits >> 7, bits >> 21);
    }
    // A note by its number: a run is 4,096 numbers.
    std::size_t operator()(std::uint32_t number) const { return Mix(number, number >> 12); }

private:
    static std::size_t Mix(std::uint64_t place, std::uint64_t run) {
        std::uint64_t start = Scatter(run + 1) >> 24;
        return static_cast<std::size_t>(((place + start) << 7) | (Scatter(place) >> 57));
    }
    static std::uint64_t Scatter(std::uint64_t bits) { return bits * 0x9E3779B97F4A7C15ull; }
};

}  // namespace weft
