#pragma once

#include <cstddef>
#include <span>

namespace weft {

// Memory for the items, names and texts of one XML tree: handed out from large blocks and given
// back all at once, so that a tree of a million elements is a few dozen blocks, not millions.
class XMLArena {
public:
    XMLArena() = default;
    XMLArena(XMLArena const&) = delete;
    XMLArena& operator=(XMLArena const&) = delete;
    ~XMLArena();

    // Room for size bytes at the given alignment (a power of two no larger than a pointer's).
    void* Allocate(std::size_t size, std::size_t alignment);
    // Returns the pages of the current block that nothing uses yet to the system, which gives
    // them back empty if they are used later.
    void GiveBackRest();

private:
    struct Block {
        Block* previous;
        std::size_t mappedSize;  // 0 for a block from operator new
    };
    // A new block with room for at least size bytes after its header, kept until the arena goes.
    std::span<char> AddBlock(std::size_t size);

    Block* blocks_ = nullptr;
    char* next_ = nullptr;
    char* end_ = nullptr;
    std::size_t nextBlockSize_ = 4096;
    std::size_t reserved_ = 0;
};

}  // namespace weft
