#pragma once

#include <string>

#include "model/expressions/MatchList.h"
#include "model/collections/NodeVector.h"

namespace weft {

class Node;

// The target of an assignment as written, "$Name(designator).facet": the attribute or
// variable name without its "$", the designator between the parentheses and the part after a
// final ".". Each part is empty when the text has none.
class AttributeToken {
public:
    AttributeToken() = default;
    explicit AttributeToken(std::string const& text);
    virtual ~AttributeToken() = default;
    AttributeToken(AttributeToken const&) = default;
    AttributeToken& operator=(AttributeToken const&) = default;

    virtual std::string const& Name() const { return name_; }
    virtual std::string const& Path() const { return path_; }
    virtual std::string const& Facet() const { return facet_; }

    // The note itself without a designator or with "find"; else the first note designated
    // from it, or null.
    virtual Node* TargetFor(Node const* note) const;
    // As above, except that "find" is a designator like any other.
    virtual Node* TargetFor(Node* note) const;
    // The note itself without a designator; else every note designated from it, the
    // evaluation's bindings available to the designator.
    virtual NodeVector TargetsFor(Node const* note) const;
    virtual NodeVector TargetsFor(Node const* note, MatchList& matches) const;

private:
    std::string name_;
    std::string path_;
    std::string facet_;
};

}  // namespace weft
