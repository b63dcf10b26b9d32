#pragma once

#include <cstddef>

#include "model/values/SmallBlocks.h"

namespace weft {

// A standard allocator over the model's small blocks, for containers whose many small nodes
// would otherwise each take a heap block with its header, and whose big tables and arrays,
// soon filled, are best kept on huge pages.
template <typename T>
class SmallBlocksAllocator {
public:
    using value_type = T;

    SmallBlocksAllocator() = default;
    template <typename U>
    SmallBlocksAllocator(SmallBlocksAllocator<U> const&) noexcept {}

    T* allocate(std::size_t count) {
        std::size_t bytes = count * sizeof(T);
        return static_cast<T*>(bytes > SmallBlocks::kLargest ? SmallBlocks::AllocateTable(bytes)
                                                             : SmallBlocks::Allocate(bytes));
    }
    void deallocate(T* block, std::size_t count) noexcept {
        std::size_t bytes = count * sizeof(T);
        if (bytes > SmallBlocks::kLargest)
            SmallBlocks::FreeTable(block, bytes);
        else
            SmallBlocks::Free(block, bytes);
    }

    template <typename U>
    bool operator==(SmallBlocksAllocator<U> const&) const noexcept {
        return true;
    }
};

}  // namespace weft
