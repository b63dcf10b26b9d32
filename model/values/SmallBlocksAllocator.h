#pragma once

#include <cstddef>

#include "model/values/SmallBlocks.h"

namespace weft {

// A standard allocator over the model's small blocks, for containers whose many small nodes
// would otherwise each take a heap block with its header.
template <typename T>
class SmallBlocksAllocator {
public:
    using value_type = T;

    SmallBlocksAllocator() = default;
    template <typename U>
    SmallBlocksAllocator(SmallBlocksAllocator<U> const&) noexcept {}

    T* allocate(std::size_t count) { return static_cast<T*>(SmallBlocks::Allocate(count * sizeof(T))); }
    void deallocate(T* block, std::size_t count) noexcept { SmallBlocks::Free(block, count * sizeof(T)); }

    template <typename U>
    bool operator==(SmallBlocksAllocator<U> const&) const noexcept {
        return true;
    }
};

}  // namespace weft
