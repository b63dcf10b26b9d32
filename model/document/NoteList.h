#pragma once

#include <cstddef>
#include <vector>

#include "model/collections/NodeVector.h"
#include "model/values/SmallBlocksAllocator.h"

namespace weft {

class Node;

// A document's visible notes in order of joining, each at most once. Each note keeps its own
// place in the list, so adding and removing take constant time without a table whatever the
// size of the document: a removed note leaves a gap, and the gaps are closed once they
// outnumber the notes. A note belongs to one list at most. No lock: the document guards the
// list and the places its notes keep.
class NoteList {
public:
    void Add(Node* note);
    // Makes room for that many notes, so filing them grows nothing.
    void Reserve(std::size_t count);
    void Remove(Node const* note);
    void clear();
    std::size_t size() const { return count_; }
    // The notes in order of joining.
    NodeVector Notes() const;

private:
    bool Holds(Node const* note) const;
    void CloseGaps();

    // A large document's list is on huge pages: it is filled a note at a time as the document
    // is read, and each small page met would cost a fault.
    std::vector<Node*, SmallBlocksAllocator<Node*>> order_;
    std::size_t count_ = 0;
};

}  // namespace weft
