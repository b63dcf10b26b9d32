/*
 * Copies each note's own value before the first redo, removes it on redo and restores it on undo.
 * Both directions end in Changed, so that observers hear of either one.
 */
#include "actions/bundles/BundleRemoveAttributeAction.h"

#include "model/changes/ChangeBits.h"
#include "model/nodes/Node.h"
#include "model/nodes/NodeFacade.h"

namespace weft {

BundleRemoveAttributeAction::BundleRemoveAttributeAction(NodeVector const& notes,
                                                         std::string const& attribute)
    : NodeBundleAction(notes, false, Aliases::kOriginals), attribute_(attribute) {
    for (auto const& handle : Notes())
        if (Node* note = handle.Get()) old_[note] = OwnCopy::Take(note, attribute_);
}

void BundleRemoveAttributeAction::Changed(Node* note) const {
    NodeFacade facade(note);
    // The attribute is reported as well as the note, since its effective value may now be an
    // inherited one.
    facade.Changed(note->GetAttribute(attribute_));
    facade.Changed(ChangedNode);
}

void BundleRemoveAttributeAction::DoOne(Node* note) {
    NodeFacade(note).Remove(attribute_);
    Changed(note);
}

void BundleRemoveAttributeAction::UndoOne(Node* note) {
    if (auto old = old_.find(note); old != old_.end()) old->second.Restore(note, attribute_);
    Changed(note);
}

}  // namespace weft
