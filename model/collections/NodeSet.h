#pragma once

#include <set>
#include <utility>

namespace weft {

class Node;
class NodeVector;

// An unordered collection of distinct notes (ordered by address, which means nothing to the
// user). It owns no note.
class NodeSet : public std::set<Node*> {
public:
    NodeSet() = default;
    explicit NodeSet(NodeVector const& list);
    NodeSet(NodeSet const&) = default;
    NodeSet& operator=(NodeSet const&) = default;
    virtual ~NodeSet() = default;

    virtual std::pair<iterator, bool> Add(Node const* note) { return insert(const_cast<Node*>(note)); }
    // Adds every note of the other set; answers a copy of the result.
    virtual NodeSet Add(NodeSet const& other);
    bool contains(Node const* note) const { return find(const_cast<Node*>(note)) != end(); }
};

}  // namespace weft
