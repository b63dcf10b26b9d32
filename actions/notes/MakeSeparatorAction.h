#pragma once

#include <memory>

#include "actions/notes/MakeNoteAction.h"

namespace weft {

// Makes a separator: a note marked as one, which keeps its own size whatever its prototype.
class MakeSeparatorAction : public MakeNoteAction {
public:
    MakeSeparatorAction(NodeSpec const& spec, Node* parent, Node* elder);

    std::unique_ptr<LAction> Clone() const override;

protected:
    MakeSeparatorAction(MakeSeparatorAction const&) = default;
    Node* CreateNode() override;
};

}  // namespace weft
