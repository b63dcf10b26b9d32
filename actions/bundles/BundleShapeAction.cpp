/*
 * Sets shape and name alignment as a pair, and saves both beforehand because a redo overwrites
 * both.
 */
#include "actions/bundles/BundleShapeAction.h"

#include "model/changes/ChangeBits.h"
#include "model/nodes/Node.h"

namespace weft {

BundleShapeAction::BundleShapeAction(NodeVector const& notes, std::string const& shape)
    : NodeBundleAction(notes, false, Aliases::kOriginals), shape_(shape) {
    for (auto const& handle : Notes())
        if (Node* note = handle.Get())
            old_[note] = {OwnCopy::Take(note, "Shape"), OwnCopy::Take(note, "NameAlignment")};
}

std::string BundleShapeAction::AlignmentFor(std::string const& shape) const {
    // The match is exact and case-sensitive; any other name, the empty one included, gives "left".
    for (char const* centred : {"oval", "diamond", "lozenge", "lotus"})
        if (shape == centred) return "center";
    return "left";
}

void BundleShapeAction::DoOne(Node* note) {
    std::string shape = shape_;
    if (shape == "normal") {
        // The own shape must go before the shape is read, or the read would give the old one. A
        // note with its own "oval" that inherits "diamond" ends up as a diamond, with its name
        // centred.
        note->Remove("Shape");
        shape = note->GetString("Shape");
    } else {
        note->Set("Shape", shape);
    }
    note->Set("NameAlignment", AlignmentFor(shape));
    note->Changed(ChangedShape);
}

void BundleShapeAction::UndoOne(Node* note) {
    auto old = old_.find(note);
    // Without saved values nothing is touched or reported.
    if (old == old_.end()) return;
    old->second.shape.Restore(note, "Shape");
    old->second.alignment.Restore(note, "NameAlignment");
    note->Changed(ChangedShape);
}

}  // namespace weft
