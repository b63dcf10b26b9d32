/*
 * Gives each attribute definition the next number under one lock and files its pointer in a
 * two-level table that At reads without locking.
 */
#include "model/attributes/AttributeNumbers.h"

#include <cstdlib>
#include <mutex>
#include <new>

namespace weft {

std::atomic<Attribute const**> AttributeNumbers::sChunks[kChunks] = {};

std::uint32_t AttributeNumbers::Enter(Attribute const* attribute) {
    static std::mutex lock;
    static std::uint32_t next = 1;
    std::lock_guard guard(lock);
    std::uint32_t const number = next++;
    // Number 65537 lands in chunk 1, entry 1: the high 16 bits pick the chunk, the low 16 the
    // entry.
    std::atomic<Attribute const**>& slot = sChunks[number >> kChunkBits];
    Attribute const** chunk = slot.load(std::memory_order_relaxed);
    if (chunk == nullptr) {
        // Zeroed pages from the system, met only as numbers reach them.
        chunk = static_cast<Attribute const**>(
            std::calloc(kChunkMask + std::size_t{1}, sizeof(Attribute const*)));
        if (chunk == nullptr) throw std::bad_alloc();
        // Release order lets At see the zeroed entries once it sees the chunk.
        slot.store(chunk, std::memory_order_release);
    }
    std::atomic_ref<Attribute const*>(chunk[number & kChunkMask]).store(attribute, std::memory_order_release);
    return number;
}

}  // namespace weft
