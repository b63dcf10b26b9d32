#pragma once

#include <string>

#include "model/collections/NodeVector.h"

namespace weft {

class Hypertext;
class Node;

// The base of the settings bundles of notes: plain values carried from one note to another.
// Applying a value writes it only where it differs from what the note would inherit, and
// otherwise removes the note's own value, so that inheritance survives the round trip.
class AbstractSpec {
public:
    AbstractSpec() = default;
    AbstractSpec(AbstractSpec const&) = default;
    AbstractSpec& operator=(AbstractSpec const&) = default;
    virtual ~AbstractSpec() = default;

    virtual void SetIfNotInherited(Node* note, std::string const& name, std::string const& text) const;
    virtual void SetIfNotInherited(Node* note, std::string const& name, bool flag) const;
    virtual void SetIfNotInheritedInt(Node* note, std::string const& name, long number) const;
    // False for "", "false" and "False".
    virtual bool ToBoolean(std::string const& text) const;
    virtual bool HasImmediate(Node* note, std::string const& name) const;
    // The empty text is valid; otherwise whether the text compiles.
    virtual bool ValidateAction(Hypertext* document, std::string const& text) const;
    virtual bool ValidateQuery(Hypertext* document, std::string const& text) const;

    // A null prototype clears the note's.
    void SetPrototype(Node* note, Node* prototype) const;

    Node* prototype = nullptr;
    NodeVector candidatePrototypes;
    bool isPrototype = false;

    // How a container sorts its children, a setting every kind of bundle carries.
    std::string sort;
    std::string sortAlso;
    std::string sortTransform;
    std::string sortAlsoTransform;
    bool sortBackward = false;
    bool sortBackwardAlso = false;

protected:
    // The sort settings from a note, and onto one where they differ from the inherited ones.
    void ReadSorting(Node* source);
    void SetSorting(Node* target) const;

private:
    // What the note would show without a value of its own: the bundle's prototype's value,
    // else the document's default.
    std::string Inherited(Node* note, std::string const& name) const;
};

}  // namespace weft
