/*
 * Redo and undo share one path, Apply, which sets the size, reports the shape change and then
 * moves the note if the drag shifted its corner. The old size is read from the note at
 * construction, so the action has to be built before the new size is written.
 */
#include "actions/notes/ResizeAction.h"

#include "model/changes/ChangeBits.h"
#include "model/nodes/Node.h"
#include "model/nodes/NodePosition.h"

namespace weft {

// A scale of 0 would put the note at an infinite place; it counts as 1.
ResizeAction::ResizeAction(Node* note, double width, double height, SPoint const& newTopLeft,
                           SPoint const& oldTopLeft, double scale)
    : NodeAction(note, false),
      newWidth_(width),
      newHeight_(height),
      newTopLeft_(newTopLeft),
      oldTopLeft_(oldTopLeft),
      scale_(scale != 0 ? scale : 1) {
    SetNode(note);
    if (note == nullptr) return;
    oldWidth_ = note->GetDouble("Width");
    oldHeight_ = note->GetDouble("Height");
}

void ResizeAction::Apply(double width, double height, SPoint const& topLeft) {
    Node* note = GetNode();
    if (note == nullptr) return;
    note->SetDouble("Width", width);
    note->SetDouble("Height", height);
    note->Changed(ChangedShape);
    // The test compares the two stored corners, not the argument, so redo and undo agree on
    // whether to move.
    if (newTopLeft_ == oldTopLeft_) return;
    NodePosition position(note);
    // Passing the present father and elder brother keeps the note's position among its siblings.
    // At scale 2 a corner at (200, 100) becomes the map place (100, 50).
    position.DoMoveToInternal(position.Father(), position.ElderBrother(), topLeft.x / scale_,
                              topLeft.y / scale_);
}

}  // namespace weft
