#pragma once

#include <string>

#include "model/nodes/NodeFacade.h"

namespace weft {

// The facet of a note's prototype: which notes may serve as its prototype, the values it
// inherits along the chain, the text it takes over and the children a prototype bequeaths.
class NodeInheritance : public NodeFacade {
public:
    explicit NodeInheritance(Node const* note) : NodeFacade(note) {}

    // Changes nothing when the prototype is already the note's or is refused; otherwise
    // copies the prototype's bequeathed children when asked, takes over its text while the
    // note's own is untouched, and reports the change.
    virtual void SetPrototype(Node* prototype, bool cloneChildren) const;
    using NodeFacade::SetPrototype;
    virtual bool CanBePrototype() const;
    // Refuses the note itself and a candidate whose own chain loops; no candidate clears.
    virtual bool CanBePrototype(Node const* candidate) const;
    virtual void ClonePrototypeChildren(Node const* prototype) const;
    // The first own value up the prototype chain; none for an attribute that cannot inherit.
    virtual ValueRef InheritFromPrototype(Attribute const* attribute) const;
    virtual ValueRef InheritFromPrototype(std::string const& name) const;
    virtual std::string GetDefaultValueOf(std::string const& name) const;
    // Takes the new prototype's text when the note's text still equals the old prototype's,
    // or, without an old prototype, when the note has none.
    virtual void InheritTextFromPrototype(Node const* newPrototype, Node const* oldPrototype) const;
    // Copies source's descendants under target and answers how many; a copy stops once it
    // has reached kMostCopies notes.
    virtual int CloneDescendants(Node const* source, Node* target) const;

    static constexpr int kMostCopies = 500;
};

}  // namespace weft
