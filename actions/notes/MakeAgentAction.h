#pragma once

#include <memory>

#include "actions/notes/KlxActor.h"
#include "actions/notes/MadeNotePlace.h"
#include "model/agents/AgentSpec.h"
#include "model/edits/NodeAction.h"

namespace weft {

// Makes an agent from settings at the first redo; undo hides it and redo shows the same agent
// again. The actor is told each time, and asked to edit the name only the first time.
class MakeAgentAction : public NodeAction {
public:
    MakeAgentAction(AgentSpec const& spec, Node* parent, Node* elder, double x, double y,
                    std::shared_ptr<KlxActor> actor);

    std::unique_ptr<LAction> Clone() const override;

protected:
    MakeAgentAction(MakeAgentAction const&) = default;
    void RedoSelf() override;
    void UndoSelf() override;

private:
    NoteHandle agent_;
    AgentSpec spec_;
    MadeNotePlace place_;
    bool editName_ = true;
    std::shared_ptr<KlxActor> actor_;
};

}  // namespace weft
