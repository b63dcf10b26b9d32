#pragma once

#include "model/collections/NodeVector.h"

namespace weft {

class Hypertext;
class Node;
class SMenu;

// Fills a prototype pop-up or contextual menu for one note: "none", a separator and the
// document's prototypes in document order, the note's current one selected and those the note
// cannot take (itself, or one whose chain leads back to it) disabled. Private notes are left out
// unless asked for. The chosen title reaches the owner's doPrototypeMenu.
class PrototypeMenu {
public:
    PrototypeMenu(SMenu* menu, Hypertext* hypertext, Node* currentPrototype, Node* note);
    virtual ~PrototypeMenu() = default;

    virtual void Build();
    virtual void IncludePrivateNotes(bool flag) { includePrivate_ = flag; }
    // The prototypes the last Build listed.
    virtual NodeVector GetPrototypeList() const { return prototypes_; }

private:
    // Whether the note may take the prototype without its chain looping.
    bool Allowed(Node const* prototype) const;

    Hypertext* hypertext_;
    SMenu* menu_;
    NodeVector prototypes_;
    Node* currentPrototype_;
    Node* note_;
    bool includePrivate_ = false;
};

}  // namespace weft
