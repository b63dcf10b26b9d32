#pragma once

#include <memory>
#include <string>
#include <vector>

#include "foundation/graphics/SPoint.h"
#include "model/edits/NodeAction.h"

namespace weft {

// Pastes the notes of a clip into a container. The notes are made at construction, which
// leaves the action done when the clip made any; redo and undo then show, place and hide
// those same notes.
class NodePasteAction : public NodeAction {
public:
    // After elder (first without one), in a row from a place found next to elder.
    NodePasteAction(std::string const& clipping, Node* parent, Node* elder);
    // After elder, keeping the clip's arrangement with its first note at the point.
    NodePasteAction(std::string const& clipping, Node* parent, Node* elder, SPoint const& point);

    std::unique_ptr<LAction> Clone() const override;
    // A name drawn from the note's text: its first sentence, or its first 256 characters or
    // so, cut at a space, when the sentence is longer.
    virtual std::string ChooseName(Node* note) const;
    // The pasted notes still alive, in the clip's order.
    std::vector<Node*> Pasted() const;

protected:
    NodePasteAction(NodePasteAction const&) = default;
    void RedoSelf() override;
    void UndoSelf() override;

private:
    void Paste(SPoint const* point);
    void FindPlace(Node* parent, Node* elder);

    NoteHandle parent_;
    NoteHandle elder_;
    double x_ = 0;
    double y_ = 0;
    std::string clipping_;
    std::vector<NoteHandle> pasted_;
};

}  // namespace weft
