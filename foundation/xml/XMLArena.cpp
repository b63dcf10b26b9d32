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
    for (Block* list : {blocks_, spare_})
        while (list) {
            Block* previous = list->previous;
            Free(list);
            list = previous;
        }
}

void XMLArena::Free(Block* block) {
    if (block->size >= kHugePage)
        munmap(block, block->size);
    else
        ::operator delete(block);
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
    if (!blocks_ || blocks_->size < kHugePage || end_ != reinterpret_cast<char*>(blocks_) + blocks_->size)
        return;
    auto pageSize = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
    char* unused = reinterpret_cast<char*>(RoundUp(reinterpret_cast<std::uintptr_t>(next_), pageSize));
    if (unused < end_) madvise(unused, static_cast<std::size_t>(end_ - unused), MADV_DONTNEED);
}

void XMLArena::Rewind(Position position) {
    while (blocks_ != position.block) {
        Block* block = blocks_;
        blocks_ = block->previous;
        block->previous = spare_;
        spare_ = block;
    }
    next_ = position.next;
    end_ = position.end;
}

// A spare block too small for what is asked goes: what follows a rewind mostly asks for what
// the rewound part did, so the spare that fits is the latest one.
std::span<char> XMLArena::AddBlock(std::size_t size) {
    std::size_t total = kHeader + size;
    Block* block;
    while (spare_ && spare_->size < total) {
        Block* previous = spare_->previous;
        Free(spare_);
        spare_ = previous;
    }
    if (spare_) {
        block = spare_;
        spare_ = block->previous;
        block->previous = blocks_;
        total = block->size;
    } else if (total >= kHugePage) {
        total = RoundUp(total, kHugePage);
        block = new (MapHugePages(total)) Block{blocks_, total};
        reserved_ += total;
    } else {
        block = new (::operator new(total)) Block{blocks_, total};
        reserved_ += total;
    }
    static_assert(sizeof(Block) <= kHeader);
    blocks_ = block;
    return {reinterpret_cast<char*>(block) + kHeader, total - kHeader};
}

}  // namespace weft
