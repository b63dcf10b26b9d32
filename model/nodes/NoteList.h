#pragma once

#include <absl/container/flat_hash_map.h>

#include <cstddef>
#include <vector>

#include "model/nodes/NodeVector.h"

namespace weft {

class Node;

// A document's visible notes in order of joining, each at most once. Adding and removing
// take constant time whatever the size of the document: a removed note leaves a gap, and the
// gaps are closed once they outnumber the notes. No lock: the document guards it.
class NoteList {
public:
    void Add(Node* note);
    // Makes room for that many notes, so filing them grows nothing.
    void Reserve(std::size_t count);
    void Remove(Node const* note);
    void clear();
    std::size_t size() const { return places_.size(); }
    // The notes in order of joining.
    NodeVector Notes() const;

private:
    void CloseGaps();

    std::vector<Node*> order_;
    absl::flat_hash_map<Node const*, std::size_t> places_;
};

}  // namespace weft
