/*
 * Builds a new list on each call by following the Father, Son and Brother links, so a result does
 * not follow later changes to the tree. The three sibling lists differ only in where the walk
 * starts, and they skip adornments, which Children keeps.
 */
#include "model/collections/NodeCollections.h"

#include "model/nodes/AdornmentList.h"
#include "model/nodes/Node.h"
#include "model/nodes/NodeSelection.h"

namespace weft {

NodeVector NodeCollections::Ancestors() const {
    NodeVector ancestors;
    // Starts at the parent, so the note itself is not in the list and the root gets an empty one.
    for (Node* father = Father(); father != nullptr; father = father->Father()) ancestors.Add(father);
    return ancestors;
}

NodeVector NodeCollections::Adornments() const {
    return Invalid() ? NodeVector() : AdornmentList(GetNode()).Adornments();
}

NodeVector NodeCollections::Children() const {
    NodeVector children;
    if (Invalid()) return children;
    // Named so that it lives until the return and spans the whole walk; an unnamed temporary would
    // be gone before the loop began.
    auto hold = GetNode()->ReadStructure();
    for (Node* child = Son(); child != nullptr; child = child->Brother()) children.Add(child);
    return children;
}

NodeVector NodeCollections::Siblings() const {
    NodeVector siblings;
    if (Invalid() || Father() == nullptr) return siblings;
    for (Node* sibling = Father()->Son(); sibling != nullptr; sibling = sibling->Brother())
        if (!sibling->IsAdornment()) siblings.Add(sibling);
    return siblings;
}

NodeVector NodeCollections::YoungerSiblings() const {
    NodeVector siblings;
    if (Invalid() || Father() == nullptr) return siblings;
    for (Node* sibling = Brother(); sibling != nullptr; sibling = sibling->Brother())
        if (!sibling->IsAdornment()) siblings.Add(sibling);
    return siblings;
}

// For b among the children a, b, c this gives b, c, where YoungerSiblings gives c and Siblings all
// three. An adornment is left out of its own list.
NodeVector NodeCollections::ThisAndYoungerSiblings() const {
    NodeVector siblings;
    if (Invalid() || Father() == nullptr) return siblings;
    for (Node* sibling = GetNode(); sibling != nullptr; sibling = sibling->Brother())
        if (!sibling->IsAdornment()) siblings.Add(sibling);
    return siblings;
}

NodeVector NodeCollections::GetSelectedCells() const {
    return NodeSelection(GetNode()).GetSelectedCells();
}

}  // namespace weft
