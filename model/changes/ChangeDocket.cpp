/*
 * Keeps one bit mask per note in a map behind a mutex. The mutex is not recursive, so no method
 * calls another locking one while it holds the lock; work on a second docket goes through
 * Snapshot.
 */
#include "model/changes/ChangeDocket.h"

#include "model/changes/ChangeBits.h"

namespace weft {

ChangeDocket::ChangeDocket(ChangeDocket const& other) : entries_(other.Snapshot()) {}

ChangeDocket& ChangeDocket::operator=(ChangeDocket const& other) {
    if (this == &other) return *this;
    // Copied before this docket's lock is taken: two threads assigning a = b and b = a never hold
    // both locks, so they cannot deadlock.
    Entries copy = other.Snapshot();
    std::lock_guard guard(lock_);
    entries_ = std::move(copy);
    return *this;
}

bool ChangeDocket::empty() const {
    std::lock_guard guard(lock_);
    return entries_.empty();
}

void ChangeDocket::clear() {
    std::lock_guard guard(lock_);
    entries_.clear();
}

void ChangeDocket::Add(Node const* note, std::uint64_t bits) {
    std::lock_guard guard(lock_);
    // A new entry starts at 0 and bits pile up: 0x1, then 0x4, gives 0x5. Adding 0 still makes an
    // entry, so empty() turns false.
    entries_[note] |= bits;
}

void ChangeDocket::Add(ChangeDocket const& other) {
    if (this == &other) return;
    for (auto const& [note, bits] : other.Snapshot())
        if (note != nullptr) Add(note, bits);
}

void ChangeDocket::Remove(Node const* note) {
    // The whole-document entry stays; only clear() or an assignment drops it.
    if (note == nullptr) return;
    std::lock_guard guard(lock_);
    entries_.erase(note);
}

bool ChangeDocket::Has(Node const* note) const {
    std::lock_guard guard(lock_);
    return entries_.contains(note);
}

bool ChangeDocket::HasChange(std::uint64_t mask) const {
    std::lock_guard guard(lock_);
    for (auto const& entry : entries_)
        if ((entry.second & mask) != 0) return true;
    return false;
}

bool ChangeDocket::IsModified() const {
    // A mask of 0x10 alone does not count, 0x14 does.
    return HasChange(~ChangedSelection);
}

NodeSet ChangeDocket::ChangedNodes() const {
    NodeSet notes;
    for (auto const& [note, bits] : Snapshot())
        if (note != nullptr && (bits & DeletedNode) == 0) notes.Add(note);
    return notes;
}

ChangeDocket::Entries ChangeDocket::Snapshot() const {
    std::lock_guard guard(lock_);
    return entries_;
}

}  // namespace weft
