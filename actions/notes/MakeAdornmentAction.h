#pragma once

#include <memory>

#include "actions/notes/KlxActor.h"
#include "actions/notes/MadeNotePlace.h"
#include "model/nodes/AdornmentSpec.h"
#include "model/edits/NodeAction.h"

namespace weft {

// Makes an adornment at the first redo, just before the container's first adornment or else
// last; undo hides it and redo shows the same adornment again. The actor is told each time,
// and asked to edit the name only the first time.
class MakeAdornmentAction : public NodeAction {
public:
    MakeAdornmentAction(AdornmentSpec const& spec, Node* parent, Node* elder, double x, double y,
                        std::shared_ptr<KlxActor> actor);

    std::unique_ptr<LAction> Clone() const override;

protected:
    MakeAdornmentAction(MakeAdornmentAction const&) = default;
    void RedoSelf() override;
    void UndoSelf() override;

private:
    static Node* FirstAdornmentIn(Node const* parent);
    // Where the new adornment goes among the container's children.
    static Node* ElderIn(Node* parent);

    AdornmentSpec spec_;
    MadeNotePlace place_;
    double width_;
    double height_;
    bool editName_ = true;
    std::shared_ptr<KlxActor> actor_;
};

}  // namespace weft
