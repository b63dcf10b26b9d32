#include "platform/MainHeap.h"

#include <malloc.h>
#include <sys/mman.h>

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace weft::platform {

namespace {

constexpr std::size_t kHugePage = std::size_t{2} << 20;
// The allocator maps larger blocks apart rather than taking them from the heap, and allows no
// larger limit; the room is taken as blocks just under it, which lie one after another.
constexpr std::size_t kMappedBlock = std::size_t{32} << 20;
constexpr std::size_t kRoomBlock = kMappedBlock - kHugePage;
constexpr int kRoomBlocks = 8;
constexpr std::size_t kRoom = kRoomBlock * kRoomBlocks;

std::atomic<bool> starting{false};
// The part of the heap marked for huge pages, empty where none could be.
std::uintptr_t markedFrom = 0;
std::uintptr_t markedTo = 0;

}  // namespace

void SetOutMainHeap() {
    // Kept at the heap's top once freed, the room and a large block beside it; fixing these
    // also fixes the largest block taken from the heap at its most, where it settles anyway
    // once large blocks have come and gone.
    mallopt(M_MMAP_THRESHOLD, static_cast<int>(kMappedBlock));
    mallopt(M_TRIM_THRESHOLD, static_cast<int>(kRoom + 2 * kMappedBlock));
    std::array<void*, kRoomBlocks> blocks{};
    for (auto& block : blocks) block = std::malloc(kRoomBlock);
    auto const start = reinterpret_cast<std::uintptr_t>(blocks.front());
    auto const end = reinterpret_cast<std::uintptr_t>(blocks.back()) + kRoomBlock;
    std::uintptr_t const first = (start + kHugePage - 1) & ~(kHugePage - 1);
    std::uintptr_t const last = end & ~(kHugePage - 1);
    bool const together = blocks.front() != nullptr && blocks.back() != nullptr && end > start &&
                          end - start < kRoom + kHugePage && last > first;
    if (together && madvise(reinterpret_cast<void*>(first), last - first, MADV_HUGEPAGE) == 0) {
        markedFrom = first;
        markedTo = last;
    }
    for (void* block : blocks) std::free(block);
    starting = true;
}

void EndMainHeapRoom() {
    if (!starting.exchange(false)) return;
    // The next free at the top gives the room back.
    mallopt(M_TRIM_THRESHOLD, static_cast<int>(2 * kMappedBlock));
    // The huge pages taken stay; no more are made there, not even by the system's collector,
    // which would fill the pages given back freed.
    if (markedTo > markedFrom)
        madvise(reinterpret_cast<void*>(markedFrom), markedTo - markedFrom, MADV_NOHUGEPAGE);
}

void ReleaseFreedMemory() {
    malloc_trim(starting ? kRoom : 0);
}

}  // namespace weft::platform
