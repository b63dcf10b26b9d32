#include "foundation/xml/XMLArena.h"

#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <new>

namespace weft {
namespace {

// Blocks double in size from a page, so that a small tree stays small. Once a tree has a
// megabyte, its blocks are huge pages, mapped on their own at that alignment with the advice to
// back them with huge pages: a big tree is written into fresh memory, and faulting it in a huge
// page at a time rather than a page at a time is most of the cost of reading a big document.
constexpr std::size_t kHugePage = 2 << 20;
constexpr std::size_t kHugePagesFrom = 1 << 20;
// The header is as aligned as anything operator new gives, and so is what follows it.
constexpr std::size_t kHeader = alignof(std::max_align_t);

std::size_t RoundUp(std::size_t size, std::size_t unit) {
    return (size + unit - 1) / unit * unit;
}

// size bytes, a multiple of a huge page, at an address aligned to one.
void* MapHugePages(std::size_t size) {
    void* mapped =
        mmap(nullptr, size + kHugePage, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mapped == MAP_FAILED) throw std::bad_alloc();
    char* start = static_cast<char*>(mapped);
    char* aligned = reinterpret_cast<char*>(RoundUp(reinterpret_cast<std::uintptr_t>(start), kHugePage));
    if (aligned > start) munmap(start, static_cast<std::size_t>(aligned - start));
    std::size_t after = static_cast<std::size_t>(start + size + kHugePage - (aligned + size));
    if (after > 0) munmap(aligned + size, after);
#ifdef MADV_HUGEPAGE
    madvise(aligned, size, MADV_HUGEPAGE);  // only advice: small pages serve as well
#endif
    return aligned;
}

}  // namespace

XMLArena::~XMLArena() {
    while (blocks_) {
        Block* previous = blocks_->previous;
        if (blocks_->mappedSize > 0)
            munmap(blocks_, blocks_->mappedSize);
        else
            ::operator delete(blocks_);
        blocks_ = previous;
    }
}

void* XMLArena::Allocate(std::size_t size, std::size_t alignment) {
    auto address = reinterpret_cast<std::uintptr_t>(next_);
    std::size_t padding = (alignment - address % alignment) % alignment;
    if (next_ && padding + size <= static_cast<std::size_t>(end_ - next_)) {
        char* taken = next_ + padding;
        next_ = taken + size;
        return taken;
    }
    // Something big gets a block of its own; the current block stays in use for what follows.
    if (size > kHugePage / 4) return AddBlock(size).data();
    std::size_t blockSize = reserved_ >= kHugePagesFrom ? kHugePage : nextBlockSize_;
    std::span<char> block = AddBlock(std::max(blockSize - kHeader, size));
    nextBlockSize_ = std::min(2 * nextBlockSize_, kHugePage);
    next_ = block.data() + size;
    end_ = block.data() + block.size();
    return block.data();
}

void XMLArena::GiveBackRest() {
    if (!blocks_ || blocks_->mappedSize == 0 ||
        end_ != reinterpret_cast<char*>(blocks_) + blocks_->mappedSize)
        return;
    auto pageSize = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
    char* unused = reinterpret_cast<char*>(RoundUp(reinterpret_cast<std::uintptr_t>(next_), pageSize));
    if (unused < end_) madvise(unused, static_cast<std::size_t>(end_ - unused), MADV_DONTNEED);
}

std::span<char> XMLArena::AddBlock(std::size_t size) {
    std::size_t total = kHeader + size;
    Block* block;
    if (total >= kHugePage) {
        total = RoundUp(total, kHugePage);
        block = new (MapHugePages(total)) Block{blocks_, total};
    } else {
        block = new (::operator new(total)) Block{blocks_, 0};
    }
    static_assert(sizeof(Block) <= kHeader);
    blocks_ = block;
    reserved_ += total;
    return {reinterpret_cast<char*>(block) + kHeader, total - kHeader};
}

}  // namespace weft
