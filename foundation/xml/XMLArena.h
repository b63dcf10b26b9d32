#pragma once

#include <cstddef>
#include <span>

namespace weft {

// Memory for the items, names and texts of one XML tree: handed out from large blocks and given
// back all at once, so that a tree of a million elements is a few dozen blocks, not millions.
// What was handed out since a position can be taken back in one step, and its room is used again.
class XMLArena {
public:
    // Where handing out stands: the newest block and the free room in the current one.
    struct Position {
        void* block = nullptr;
        char* next = nullptr;
        char* end = nullptr;
    };

    XMLArena() = default;
    XMLArena(XMLArena const&) = delete;
    XMLArena& operator=(XMLArena const&) = delete;
    ~XMLArena();

    // Room for size bytes at the given alignment (a power of two no larger than a pointer's).
    void* Allocate(std::size_t size, std::size_t alignment);
    // Returns the pages of the current block that nothing uses yet to the system, which gives
    // them back empty if they are used later.
    void GiveBackRest();
    Position Now() const { return {blocks_, next_, end_}; }
    // Takes back everything handed out since the position; the blocks added since are kept
    // to be handed out again.
    void Rewind(Position position);

private:
    struct Block {
        Block* previous;
        std::size_t size;  // with the header; mapped on its own from a huge page up
    };
    // A new block with room for at least size bytes after its header, kept until the arena goes.
    std::span<char> AddBlock(std::size_t size);
    static void Free(Block* block);

    Block* blocks_ = nullptr;
    // Blocks taken back by a rewind, the latest first.
    Block* spare_ = nullptr;
    char* next_ = nullptr;
    char* end_ = nullptr;
    std::size_t nextBlockSize_ = 4096;
    std::size_t reserved_ = 0;
};

}  // namespace weft
