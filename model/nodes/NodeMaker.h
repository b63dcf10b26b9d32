#pragma once

#include <string>

#include "model/attributes/AttributeType.h"

namespace weft {

class Attribute;
class Hypertext;
class Node;

// Makes notes and user attributes in a document.
class NodeMaker {
public:
    explicit NodeMaker(Hypertext* document) : document_(document) {}
    explicit NodeMaker(Node const* note);
    virtual ~NodeMaker() = default;

    // A new note named name in parent after neighbour, at (x, y).
    virtual Node* Make(std::string const& name, Node* parent, Node* neighbour, double x, double y);
    // As above, placed at x = 3 × the parent's child count, y = 0.
    virtual Node* Make(std::string const& name, Node* parent, Node* neighbour);
    // An alias of the note's original next to the note; none when the note cannot be aliased.
    virtual Node* MakeAlias(Node* original);
    // An alias of the original in parent after neighbour, at (x, y), initialised as a new note.
    virtual Node* MakeAlias(Node* original, Node* parent, Node* neighbour, double x = 0, double y = 0);
    // An adornment named name in parent after neighbour, at (x, y).
    virtual Node* MakeAdornment(std::string const& name, Node* parent, Node* neighbour, double x = 0,
                                double y = 0, bool initialize = true);
    // An agent named name in parent after neighbour, at (x, y); none when parent is an agent.
    virtual Node* MakeAgent(std::string const& name, Node* parent, Node* neighbour, double x = 0,
                            double y = 0, bool initialize = true);
    // A user attribute under the attribute named category.
    virtual Attribute* MakeAttribute(std::string const& name, std::string const& category, bool editable,
                                     AttributeType::Type type);
    // Re-sorts the document's attribute registry.
    virtual void SortAttributes();

private:
    Hypertext* document_;
};

}  // namespace weft
