/*
 * Keeps notes in a vector of pointers while each note stores its own index, so Holds finds it
 * without a search. Removal leaves a null entry, which Notes skips.
 */
#include "model/document/NoteList.h"

#include "model/nodes/Node.h"

namespace weft {

void NoteList::Reserve(std::size_t count) {
    order_.reserve(count);
}

// A place a note kept from another list, or from before the gaps were closed, points at
// another note or none.
bool NoteList::Holds(Node const* note) const {
    return note->listPlace_ < order_.size() && order_[note->listPlace_] == note;
}

void NoteList::Add(Node* note) {
    if (Holds(note)) return;
    note->listPlace_ = static_cast<std::uint32_t>(order_.size());
    order_.push_back(note);
    ++count_;
}

void NoteList::Remove(Node const* note) {
    if (!Holds(note)) return;
    order_[note->listPlace_] = nullptr;
    --count_;
    // With 10 notes left, the gaps close once there are more than 36 entries; the extra 16 spares
    // short lists a pass at nearly each removal.
    if (order_.size() > 2 * count_ + 16) CloseGaps();
}

void NoteList::clear() {
    order_.clear();
    count_ = 0;
}

NodeVector NoteList::Notes() const {
    NodeVector::Sequence notes;
    notes.reserve(count_);
    for (Node* note : order_)
        if (note != nullptr) notes.push_back(note);
    return NodeVector(std::move(notes));
}

void NoteList::CloseGaps() {
    std::size_t kept = 0;
    for (Node* note : order_) {
        if (note == nullptr) continue;
        note->listPlace_ = static_cast<std::uint32_t>(kept);
        // The write place never passes the read place, so no unread entry is lost.
        order_[kept++] = note;
    }
    order_.resize(kept);
}

}  // namespace weft
