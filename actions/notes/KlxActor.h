#pragma once

namespace weft {

class Node;

// What asked for a new note (a map view's controller): told of each created note as it is
// shown, and whether to begin editing its name.
class KlxActor {
public:
    virtual ~KlxActor() = default;
    virtual void DidCreate(Node* note, bool editName) {}
};

}  // namespace weft
