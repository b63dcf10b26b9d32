#pragma once

#include "model/collections/NodeVector.h"

namespace weft {

class Node;

// The geometric questions about adornments: which children of a container are adornments,
// which adornments a note lies on, and which one it sits on. Walks hold the structure lock
// shared.
class AdornmentList {
public:
    explicit AdornmentList(Node const* note) : note_(note) {}
    virtual ~AdornmentList() = default;

    // The note's children that are adornments, in child order.
    virtual NodeVector Adornments() const;
    virtual int AdornmentCount() const { return Adornments().size(); }
    // Those with an agent query and an agent priority of 0 or more.
    virtual NodeVector SmartAdornments() const;
    // The first sibling adornment the note overlaps; null for the root.
    virtual Node* FindAdornment() const;
    // The sibling adornments the note lies on, last sibling first. An adornment lies only on
    // adornments after it.
    virtual NodeVector OnAdornments() const;
    // Separators and hidden notes lie on nothing; hidden adornments carry nothing.
    virtual bool OnAdornment(Node const* adornment) const;
    // Whether both notes are shown and their map rectangles overlap.
    virtual bool Overlaps(Node const* other) const;

private:
    Node const* note_;
};

}  // namespace weft
