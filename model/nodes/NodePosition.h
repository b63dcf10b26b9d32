#pragma once

#include "foundation/graphics/SPoint.h"
#include "foundation/graphics/SRect.h"
#include "model/nodes/NodeFacade.h"

namespace weft {

// The facet of a note's place on its container's map: its rectangle, the reading order of
// notes (top to bottom, then left to right), free places for notes that arrive, and moves.
class NodePosition : public NodeFacade {
public:
    explicit NodePosition(Node const* note) : NodeFacade(note) {}

    virtual double RightEdge() const;
    // Edges included.
    virtual bool HitBy(SPoint const& point) const;
    // Moves the note right in steps of 1 until it overlaps no sibling.
    virtual void ChoosePosition() const;
    virtual bool OverlapsSiblings() const;
    // A point right of the note where no sibling's corner stands exactly.
    virtual void ChoosePositionNear(double& x, double& y) const;
    // +1 when the point comes after the note in reading order, -1 before, 0 at its corner.
    virtual int ComparePosition(double x, double y) const;
    // Two different notes at one place each come before the other.
    virtual bool IsBefore(Node const* other) const;
    virtual bool IsBefore(double x, double y) const { return ComparePosition(x, y) >= 0; }
    virtual double GetWidth() const { return GetDouble("Width"); }
    virtual double GetHeight() const { return GetDouble("Height"); }
    // On a container: the child after which a note placed at (x, y) belongs.
    virtual Node* PreceedsInMap(Node const* note, double x, double y) const;
    // Moves a proposed point right of the siblings in parent it would overlap, wrapping to a
    // new row below them all once it has gone more than 100 units right.
    virtual void AvoidCollision(Node const* parent, SPoint& point) const;
    // A point for this note between two siblings.
    virtual void FindAPlaceNear(Node const* previous, Node const* next, SPoint& point) const;
    // Where the note lands when it moves into parent between two siblings.
    virtual void CalculateMapPosition(Node const* parent, Node const* previous, Node const* next,
                                      SPoint& point) const;
    virtual void DoMoveTo(Node* parent, Node* elder) const;
    virtual void DoMoveTo(Node* parent, double x, double y) const;
    // Moves the note after elder (first without one) in parent at (x, y) in one change batch,
    // announcing only what changed.
    virtual void DoMoveToInternal(Node* parent, Node* elder, double x, double y) const;
    // Undoable drops: the note, with the other dragged notes, is aliased (alias first),
    // duplicated or moved into parent after elder, or at (x, y), by an edit posted to the
    // document. Nothing happens when the note may not be edited.
    virtual void MoveTo(Node* parent, Node* elder, bool duplicate, bool alias,
                        NodeVector const& others) const;
    virtual void MoveTo(Node* parent, double x, double y, bool duplicate, bool alias,
                        NodeVector const& others) const;
    virtual SRect MapCoordinatesRect() const;
    virtual void GetPosition(double& x, double& y) const;
    virtual SPoint GetPosition() const;
    virtual void SetPosition(double x, double y) const;
    virtual void SetPosition(SPoint const& point) const { SetPosition(point.x, point.y); }
    // 1 for the first child.
    virtual int SiblingOrder() const;
    // Records the adornments the note lies on now, for JustMoved at the end of a drag; the
    // document's action context keeps them until ClearOldAdornments.
    virtual void RememberOldAdornments() const;
    virtual void ClearOldAdornments() const;
    virtual NodeVector OldAdornments() const;
    virtual bool FatherIsAgent() const;
    // The extremes of the children's top-left corners; all 0 without children.
    virtual void GetMapBounds(double& minX, double& minY, double& maxX, double& maxY) const;
    // After the user moved the note: the container's OnAdd when the container is new, then the
    // OnAdd of each adornment the note lies on that is not among the old ones. Moves made to
    // read a file, undo or tidy an agent run no actions, so the move itself does not call it.
    virtual void JustMoved(bool newFather, NodeVector const& oldAdornments) const;
};

}  // namespace weft
