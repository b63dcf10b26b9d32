#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "model/values/SmallBlocks.h"

namespace weft {

// One thread's spare blocks of each size, taken from and given back to a pool in batches, so
// that most blocks are taken and given without the pool's lock. It belongs to one thread;
// destroying it gives every spare block back to the pool.
class SmallBlocksCache {
public:
    explicit SmallBlocksCache(SmallBlocks& pool) : pool_(pool) {}
    ~SmallBlocksCache();
    SmallBlocksCache(SmallBlocksCache const&) = delete;
    SmallBlocksCache& operator=(SmallBlocksCache const&) = delete;

    // As the pool's Take and Give; a block may go back through another thread's cache.
    void* Take(std::size_t bytes);
    void Give(void* block, std::size_t bytes) noexcept;

private:
    // Blocks move between the cache and the pool this many at a time; a shelf holds two batches.
    static constexpr std::uint32_t kBatch = 16;
    struct Shelf {
        std::uint32_t count = 0;
        std::array<void*, 2 * kBatch> blocks;
    };

    SmallBlocks& pool_;
    std::array<Shelf, SmallBlocks::kLargest / SmallBlocks::kGrain + 1> shelves_{};
};

}  // namespace weft
