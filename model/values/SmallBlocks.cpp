#include "model/values/SmallBlocks.h"

#include <sys/mman.h>

#include <cstdint>
#include <new>

#include "model/values/SmallBlocksCache.h"

#if defined(__SANITIZE_ADDRESS__)
#define WEFT_BLOCKS_FROM_HEAP 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define WEFT_BLOCKS_FROM_HEAP 1
#endif
#endif

namespace weft {

SmallBlocks::~SmallBlocks() {
    for (void* region : regions_) munmap(region, kRegionBytes);
}

void SmallBlocks::AddRegion() {
    auto [mapped, bytes] = MapPages(kRegionBytes, kRegionBytes);
    auto* region = static_cast<char*>(mapped);
    regions_.push_back(region);
    next_ = region;
    end_ = region + bytes;
}

// A huge page must start at a multiple of its size: the mapping takes one more than it needs and
// gives back what lies outside the aligned part. Each page of a fresh mapping costs a fault when
// first met, and on a virtual machine a costly one; a huge page costs one for two megabytes.
std::pair<void*, std::size_t> SmallBlocks::MapPages(std::size_t bytes, std::size_t hugeFrom) {
    constexpr std::size_t kPageBytes = 4096;
    if (bytes < hugeFrom) {
        std::size_t const mapped = (bytes + kPageBytes - 1) & ~(kPageBytes - 1);
        void* block = mmap(nullptr, mapped, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (block == MAP_FAILED) throw std::bad_alloc();
        return {block, mapped};
    }
    std::size_t const mapped = (bytes + kRegionBytes - 1) & ~(kRegionBytes - 1);
    void* block = mmap(nullptr, mapped + kRegionBytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (block == MAP_FAILED) throw std::bad_alloc();
    auto const base = reinterpret_cast<std::uintptr_t>(block);
    std::uintptr_t const start = (base + kRegionBytes - 1) & ~(kRegionBytes - 1);
    if (start > base) munmap(block, start - base);
    if (std::uintptr_t const tail = base + kRegionBytes - start; tail > 0)
        munmap(reinterpret_cast<void*>(start + mapped), tail);
    madvise(reinterpret_cast<void*>(start), mapped, MADV_HUGEPAGE);
    return {reinterpret_cast<void*>(start), mapped};
}

void* SmallBlocks::Take(std::size_t bytes) {
    if (bytes > kLargest) return ::operator new(bytes);
    std::lock_guard guard(lock_);
    return TakeLocked(Slot(bytes));
}

void* SmallBlocks::TakeLocked(std::size_t slot) {
    if (FreeBlock* block = free_[slot]) {
        free_[slot] = block->next;
        return block;
    }
    std::size_t size = slot * kGrain;
    if (static_cast<std::size_t>(end_ - next_) < size) AddRegion();
    void* block = next_;
    next_ += size;
    return block;
}

std::size_t SmallBlocks::TakeSome(std::size_t bytes, void** blocks, std::size_t count) {
    std::size_t slot = Slot(bytes);
    std::lock_guard guard(lock_);
    for (std::size_t taken = 0; taken < count; ++taken) {
        try {
            blocks[taken] = TakeLocked(slot);
        } catch (std::bad_alloc const&) {
            if (taken == 0) throw;
            return taken;
        }
    }
    return count;
}

void SmallBlocks::Give(void* block, std::size_t bytes) noexcept {
    if (block == nullptr) return;
    if (bytes > kLargest) {
        ::operator delete(block);
        return;
    }
    std::size_t slot = Slot(bytes);
    std::lock_guard guard(lock_);
    free_[slot] = new (block) FreeBlock{free_[slot]};
}

void SmallBlocks::GiveSome(std::size_t bytes, void* const* blocks, std::size_t count) noexcept {
    std::size_t slot = Slot(bytes);
    std::lock_guard guard(lock_);
    for (std::size_t given = 0; given < count; ++given)
        free_[slot] = new (blocks[given]) FreeBlock{free_[slot]};
}

std::size_t SmallBlocks::Regions() const {
    std::lock_guard guard(lock_);
    return regions_.size();
}

#ifdef WEFT_BLOCKS_FROM_HEAP
void* SmallBlocks::Allocate(std::size_t bytes) {
    return ::operator new(bytes);
}

void SmallBlocks::Free(void* block, std::size_t) noexcept {
    ::operator delete(block);
}

void* SmallBlocks::AllocateLarge(std::size_t bytes) {
    return ::operator new(bytes);
}

void SmallBlocks::FreeLarge(void* block, std::size_t) noexcept {
    ::operator delete(block);
}

void* SmallBlocks::AllocateTable(std::size_t bytes) {
    return ::operator new(bytes);
}

void SmallBlocks::FreeTable(void* block, std::size_t) noexcept {
    ::operator delete(block);
}
#else
namespace {

// Never destroyed: values that live for the whole process are given back after static
// destruction has begun.
SmallBlocks& Shared() {
    static auto* blocks = new SmallBlocks;
    return *blocks;
}

// The calling thread's cache of the shared pool, made on first use. Once the thread's cache
// is gone (its thread-local objects are being destroyed) blocks go to the pool itself; both
// pointers stay readable to the end of the thread.
thread_local SmallBlocksCache* tCache = nullptr;
thread_local bool tCacheGone = false;

struct CacheOwner {
    CacheOwner() { tCache = &cache; }
    ~CacheOwner() {
        tCache = nullptr;
        tCacheGone = true;
    }
    SmallBlocksCache cache{Shared()};
};

SmallBlocksCache* ThreadCache() {
    if (tCache != nullptr || tCacheGone) return tCache;
    thread_local CacheOwner owner;
    return tCache;
}

}  // namespace

void* SmallBlocks::Allocate(std::size_t bytes) {
    if (SmallBlocksCache* cache = ThreadCache()) return cache->Take(bytes);
    return Shared().Take(bytes);
}

void SmallBlocks::Free(void* block, std::size_t bytes) noexcept {
    if (SmallBlocksCache* cache = ThreadCache()) {
        cache->Give(block, bytes);
        return;
    }
    Shared().Give(block, bytes);
}

// A table's old array is given back when the table grows. From the heap it would stay resident
// (the heap keeps what it is given back), so arrays past a few pages are mapped on their own and
// unmapped when freed. Tables of two megabytes or more are looked up at random, so each lookup
// would also miss the address cache on small pages: they are mapped in huge-page-sized steps.
namespace {
constexpr std::size_t kMappedFrom = std::size_t{64} << 10;

void* Map(std::size_t bytes, std::size_t hugeFrom) {
    if (bytes < kMappedFrom) return ::operator new(bytes);
    return SmallBlocks::MapPages(bytes, hugeFrom).first;
}

void Unmap(void* block, std::size_t bytes, std::size_t hugeFrom) noexcept {
    if (block == nullptr) return;
    if (bytes < kMappedFrom) return ::operator delete(block);
    std::size_t const step = bytes >= hugeFrom ? SmallBlocks::kRegionBytes : std::size_t{4096};
    munmap(block, (bytes + step - 1) & ~(step - 1));
}
}  // namespace

void* SmallBlocks::AllocateLarge(std::size_t bytes) {
    return Map(bytes, kRegionBytes);
}

void SmallBlocks::FreeLarge(void* block, std::size_t bytes) noexcept {
    Unmap(block, bytes, kRegionBytes);
}

void* SmallBlocks::AllocateTable(std::size_t bytes) {
    return Map(bytes, kTableHugeFrom);
}

void SmallBlocks::FreeTable(void* block, std::size_t bytes) noexcept {
    Unmap(block, bytes, kTableHugeFrom);
}
#endif

}  // namespace weft
