/*
 * Resolves a name to its attribute and keeps the answer in atomics, so calls under an unchanged
 * names epoch need a few loads instead of a search. A reader accepts the pair only if the sequence
 * was even and had not moved around its reads. A writer claims the sequence, stores the pair and
 * leaves the sequence two higher; a thread that loses the claim still returns its own find.
 */
#include "language/nodes/ResolvedAttribute.h"

#include "language/nodes/KnownAttribute.h"
#include "model/attributes/Props.h"
#include "model/document/Hypertext.h"

namespace weft {

Attribute const* ResolvedAttribute::For(Node const* note) const {
    Hypertext const* document = note != nullptr ? note->GetHypertext() : nullptr;
    Props const* registry = document != nullptr ? document->AttributeStorage() : nullptr;
    if (registry == nullptr) return KnownAttribute(note, name_);
    // Read before the lookup, so a name changed meanwhile leaves the find under an outdated epoch
    // and the next call searches again.
    std::uint64_t const now = registry->NamesEpoch();
    std::uint32_t sequence = sequence_.load(std::memory_order_acquire);
    if (sequence % 2 == 0) {
        std::uint64_t const epoch = epoch_.load(std::memory_order_relaxed);
        Attribute const* attribute = attribute_.load(std::memory_order_relaxed);
        std::atomic_thread_fence(std::memory_order_acquire);
        if (epoch == now && sequence_.load(std::memory_order_relaxed) == sequence) return attribute;
    }
    Attribute const* found = KnownAttribute(note, name_);
    // Kept unless another thread is keeping its own find at this moment.
    if (sequence % 2 == 0 &&
        sequence_.compare_exchange_strong(sequence, sequence + 1, std::memory_order_acquire)) {
        std::atomic_thread_fence(std::memory_order_release);
        epoch_.store(now, std::memory_order_relaxed);
        attribute_.store(found, std::memory_order_relaxed);
        sequence_.store(sequence + 2, std::memory_order_release);
    }
    return found;
}

}  // namespace weft
