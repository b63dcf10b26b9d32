#pragma once

#include <memory>
#include <vector>

#include "actions/bundles/NodeBundleAction.h"
#include "model/nodes/NotePlace.h"

namespace weft {

// Deletes notes by hiding them, with their subtrees and aliases, and puts them back where
// they stood. The notes are never destroyed, so every redo hides the same objects again.
class BundleDeleteAction : public NodeBundleAction {
public:
    explicit BundleDeleteAction(NodeVector const& notes);

    std::unique_ptr<LAction> Clone() const override;
    // The list without every alias whose original is in it too: hiding and showing a note
    // takes its aliases with it.
    static NodeVector RemoveRedundantAliases(NodeVector const& notes);

protected:
    BundleDeleteAction(BundleDeleteAction const&) = default;
    void DoOne(Node* note) override;
    // Brings the notes back so that a note whose container or elder sibling is deleted too
    // returns after it, whatever the order of the list; the restored notes, and they alone,
    // end up selected.
    void UndoSelf() override;
    bool CanDo(Node const*) const override { return true; }

private:
    std::vector<NotePlace> places_;  // parallel to the notes
};

}  // namespace weft
