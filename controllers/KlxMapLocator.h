#pragma once

#include <memory>

#include "foundation/graphics/SPoint.h"
#include "model/collections/NodeVector.h"

namespace weft {

class LayoutHolder;
class Node;

// Finds the note under a point among the notes a view shows. Made for one query.
class KlxMapLocator {
public:
    KlxMapLocator(LayoutHolder* mapView, Node* parent) : mapView_(mapView), parent_(parent) {}

    void setOnlyContainers(bool flag) { onlyContainers_ = flag; }
    Node* nodeAtScreen(SPoint const& viewPoint, NodeVector const& excluding);
    // Never an adornment or a separator.
    Node* linkableNodeAtScreen(SPoint const& viewPoint, Node* excluding);
    // The first of the parent and its descendants, in document order, whose body frame holds
    // the point; an excluded note takes its descendants with it.
    Node* find(SPoint const& viewPoint, NodeVector const& excluding) const;
    // The first child of the parent whose map box holds the point.
    Node* nodeAtMapPosition(SPoint const& mapPoint, NodeVector const& excluding) const;

private:
    LayoutHolder* mapView_;
    Node* parent_;
    bool onlyContainers_ = false;
    bool onlyLinkable_ = false;
};

}  // namespace weft
