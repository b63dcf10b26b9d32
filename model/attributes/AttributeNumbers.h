#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>

namespace weft {

class Attribute;

// A number for every definition the process makes, never given to another, so that a note's
// values name their definitions in four bytes rather than eight. Numbers start at 1; 0 stands
// for no definition. A definition is numbered as it is made, before any note can hold a value
// of it; its number keeps answering it until the process ends. Safe from any thread.
class AttributeNumbers {
public:
    static std::uint32_t Enter(Attribute const* attribute);
    static Attribute const* At(std::uint32_t number) {
        if (number == 0) return nullptr;
        Attribute const** chunk = sChunks[number >> kChunkBits].load(std::memory_order_acquire);
        return std::atomic_ref<Attribute const*>(chunk[number & kChunkMask]).load(std::memory_order_acquire);
    }

private:
    // Chunks are made as numbers reach them; untouched, their pages and those of the list of
    // them cost nothing.
    static constexpr unsigned kChunkBits = 16;
    static constexpr std::uint32_t kChunkMask = (std::uint32_t{1} << kChunkBits) - 1;
    static constexpr std::size_t kChunks = std::size_t{1} << (32 - kChunkBits);

    static std::atomic<Attribute const**> sChunks[kChunks];
};

}  // namespace weft
