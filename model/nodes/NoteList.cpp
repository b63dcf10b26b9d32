/*
 * Keeps notes in a vector beside a map from note to index, so Remove blanks one slot without
 * shifting the rest, and Notes skips the blanks.
 */
#include "model/nodes/NoteList.h"

namespace weft {

void NoteList::Reserve(std::size_t count) {
    order_.reserve(count);
    places_.reserve(count);
}

void NoteList::Add(Node* note) {
    if (!places_.emplace(note, order_.size()).second) return;
    order_.push_back(note);
}

void NoteList::Remove(Node const* note) {
    auto found = places_.find(note);
    if (found == places_.end()) return;
    order_[found->second] = nullptr;
    places_.erase(found);
    // With 10 notes left, the gaps are closed once the vector has more than 36 slots.
    if (order_.size() > 2 * places_.size() + 16) CloseGaps();
}

void NoteList::clear() {
    order_.clear();
    places_.clear();
}

NodeVector NoteList::Notes() const {
    NodeVector::Sequence notes;
    notes.reserve(places_.size());
    for (Node* note : order_)
        if (note != nullptr) notes.push_back(note);
    return NodeVector(std::move(notes));
}

void NoteList::CloseGaps() {
    std::size_t kept = 0;
    for (Node* note : order_) {
        if (note == nullptr) continue;
        // kept never passes the slot being read, so no unread note is overwritten.
        places_[note] = kept;
        order_[kept++] = note;
    }
    order_.resize(kept);
}

}  // namespace weft
