/*
 * Moves a note between an old and a new place, each made of a parent, an elder and a point. Both
 * constructors record the old place while the note is still there, and the one given an elder also
 * uses it to work out the new point. Redo and undo then replay what was stored.
 */
#include "actions/notes/NodeMoveAction.h"

#include <string>

#include "foundation/graphics/SPoint.h"
#include "model/nodes/Node.h"
#include "model/nodes/NodePosition.h"
#include "platform/Log.h"

namespace weft {

NodeMoveAction::NodeMoveAction(Node* note, Node* parent, double x, double y)
    : NodeAction(note, false), newParent_(parent), newX_(x), newY_(y) {
    SetNode(note);
    RecordOld(note);
    if (parent != nullptr) newElder_ = NoteHandle(NodePosition(parent).PreceedsInMap(note, x, y));
}

NodeMoveAction::NodeMoveAction(Node* note, Node* parent, Node* elder)
    : NodeAction(note, false), newParent_(parent), newElder_(elder) {
    SetNode(note);
    RecordOld(note);
    if (note == nullptr || parent == nullptr) return;
    NodePosition position(note);
    // A note cannot be its own neighbour, so its elder brother stands in for it here, and below a
    // next sibling that is the note gives way to the one after. With A, N, B and N placed after A,
    // the neighbours are A and B.
    Node* previous = elder == note ? position.ElderBrother() : elder;
    Node* next = previous != nullptr ? previous->Brother() : parent->Son();
    if (next == note) next = note->Brother();
    // With its elder unchanged, the note keeps its old point and no new one is calculated.
    if (previous == oldElder_.Get()) {
        newX_ = oldX_;
        newY_ = oldY_;
        return;
    }
    SPoint point(oldX_, oldY_);
    position.CalculateMapPosition(parent, previous, next, point);
    newX_ = point.x;
    newY_ = point.y;
}

void NodeMoveAction::RecordOld(Node* note) {
    if (note == nullptr) return;
    NodePosition position(note);
    oldParent_ = NoteHandle(position.Father());
    oldElder_ = NoteHandle(position.ElderBrother());
    position.GetPosition(oldX_, oldY_);
    wasHidden_ = note->IsHidden();
}

void NodeMoveAction::RedoSelf() {
    Node* note = GetNode();
    Node* parent = newParent_.Get();
    if (note == nullptr || parent == nullptr) return;
    NodePosition(note).DoMoveToInternal(parent, newElder_.Get(), newX_, newY_);
    if (wasHidden_) note->Hide(false);
}

void NodeMoveAction::UndoSelf() {
    Node* note = GetNode();
    if (note == nullptr) return;
    // For a note that began hidden, hiding it is the whole undo; it is not moved back to the old
    // place.
    if (wasHidden_)
        note->Hide(true);
    else if (Node* parent = oldParent_.Get())
        NodePosition(note).DoMoveToInternal(parent, oldElder_.Get(), oldX_, oldY_);
    Node* elder = NodePosition(note).ElderBrother();
    platform::Log(platform::LogLevel::Debug,
                  "Undo elder " + (elder != nullptr ? elder->Name() : std::string("-")));
}

}  // namespace weft
