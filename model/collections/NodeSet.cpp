/*
 * Fills a set of distinct notes from a list or another set, dropping repeats.
 */
#include "model/collections/NodeSet.h"

#include "model/collections/NodeVector.h"

namespace weft {

NodeSet::NodeSet(NodeVector const& list) {
    for (Node* note : list) Add(note);
}

NodeSet NodeSet::Add(NodeSet const& other) {
    insert(other.begin(), other.end());
    return *this;
}

}  // namespace weft
