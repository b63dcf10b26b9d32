#pragma once

#include <array>
#include <cstddef>
#include <mutex>
#include <utility>
#include <vector>

namespace weft {

// Where notes, their texts and attribute values live. Blocks come from regions of two
// megabytes that the kernel may back with huge pages, so opening a large document takes a page
// fault per region instead of one per four kilobytes, and a block carries no allocator header.
// A block given back is kept for the next block of its size; regions go back to the system only
// with their pool, and the pool the model uses lives as long as the process. Safe from any
// thread; each thread takes and gives the model's blocks through its own cache of them.
class SmallBlocks {
public:
    // Larger blocks come from the heap.
    static constexpr std::size_t kLargest = 256;
    static constexpr std::size_t kRegionBytes = std::size_t{2} << 20;
    // Block sizes are rounded up to this; the model's objects need no stricter alignment.
    static constexpr std::size_t kGrain = 8;

    SmallBlocks() = default;
    ~SmallBlocks();
    SmallBlocks(SmallBlocks const&) = delete;
    SmallBlocks& operator=(SmallBlocks const&) = delete;

    // A block of at least bytes; throws std::bad_alloc when the system has no memory left.
    void* Take(std::size_t bytes);
    // Gives back a block taken with the same size.
    void Give(void* block, std::size_t bytes) noexcept;
    // Takes up to count blocks of at most kLargest bytes under one hold of the lock; answers how
    // many it took, fewer only when the system ran out of memory after the first.
    std::size_t TakeSome(std::size_t bytes, void** blocks, std::size_t count);
    // Gives back count blocks taken with the same size.
    void GiveSome(std::size_t bytes, void* const* blocks, std::size_t count) noexcept;
    // The number of regions taken from the system.
    std::size_t Regions() const;

    // The pool the model's objects use. Under the address sanitizer they use the heap, so that
    // the sanitizer still sees every block.
    static void* Allocate(std::size_t bytes);
    static void Free(void* block, std::size_t bytes) noexcept;
    // A block of any size; one of 64 KiB or more is mapped on its own and given back when freed,
    // and from two megabytes in huge-page steps.
    static void* AllocateLarge(std::size_t bytes);
    static void FreeLarge(void* block, std::size_t bytes) noexcept;
    // As AllocateLarge, for a table or array about to be filled, whose every page is soon met:
    // from kTableHugeFrom bytes on it is mapped in huge-page steps.
    static void* AllocateTable(std::size_t bytes);
    static void FreeTable(void* block, std::size_t bytes) noexcept;
    static constexpr std::size_t kTableHugeFrom = std::size_t{256} << 10;
    // Zeroed pages of at least bytes, mapped on their own: from hugeFrom bytes on, whole huge
    // pages, aligned to them, so the kernel can back every one with a huge page. Answers the
    // block and the bytes mapped, which munmap takes; throws std::bad_alloc.
    static std::pair<void*, std::size_t> MapPages(std::size_t bytes, std::size_t hugeFrom);

    // The size class of a request of at most kLargest bytes; its blocks are Slot * kGrain bytes.
    static std::size_t Slot(std::size_t bytes) { return (bytes + kGrain - 1) / kGrain + (bytes == 0); }

private:
    struct FreeBlock {
        FreeBlock* next;
    };
    // A block of the size class; the caller holds the lock.
    void* TakeLocked(std::size_t slot);
    void AddRegion();

    mutable std::mutex lock_;
    std::array<FreeBlock*, kLargest / kGrain + 1> free_{};
    char* next_ = nullptr;
    char* end_ = nullptr;
    std::vector<void*> regions_;
};

}  // namespace weft
