/*
 * Keeps a stack of blocks per size class and trades with the pool in batches of 16; requests over
 * 256 bytes and null blocks go straight to the pool.
 */
#include "model/values/SmallBlocksCache.h"

namespace weft {

SmallBlocksCache::~SmallBlocksCache() {
    for (std::size_t slot = 0; slot < shelves_.size(); ++slot)
        pool_.GiveSome(slot * SmallBlocks::kGrain, shelves_[slot].blocks.data(), shelves_[slot].count);
}

void* SmallBlocksCache::Take(std::size_t bytes) {
    if (bytes > SmallBlocks::kLargest) return pool_.Take(bytes);
    Shelf& shelf = shelves_[SmallBlocks::Slot(bytes)];
    // At least one block must arrive here, or the decrement below would wrap.
    if (shelf.count == 0)
        shelf.count = static_cast<std::uint32_t>(
            pool_.TakeSome(SmallBlocks::Slot(bytes) * SmallBlocks::kGrain, shelf.blocks.data(), kBatch));
    return shelf.blocks[--shelf.count];
}

void SmallBlocksCache::Give(void* block, std::size_t bytes) noexcept {
    if (block == nullptr || bytes > SmallBlocks::kLargest) {
        pool_.Give(block, bytes);
        return;
    }
    Shelf& shelf = shelves_[SmallBlocks::Slot(bytes)];
    if (shelf.count == shelf.blocks.size()) {
        // A full shelf gives its top 16 of 32 back, leaving 16 to take and room for 16.
        shelf.count -= kBatch;
        pool_.GiveSome(SmallBlocks::Slot(bytes) * SmallBlocks::kGrain, shelf.blocks.data() + shelf.count,
                       kBatch);
    }
    shelf.blocks[shelf.count++] = block;
}

}  // namespace weft
