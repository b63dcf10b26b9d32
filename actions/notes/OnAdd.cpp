/*
 * Applies the action the container holds under OnAdd to the arriving note, with an empty match
 * list, and does nothing when either note is null.
 */
#include "actions/notes/OnAdd.h"

#include "model/expressions/Action.h"
#include "model/expressions/MatchList.h"
#include "model/nodes/Node.h"

namespace weft {

void RunOnAdd(Node* note, Node const* container) {
    if (note == nullptr || container == nullptr || note->IsAdornment()) return;
    if (auto action = container->GetAction("OnAdd")) {
        MatchList matches;
        action->Apply(note, matches);
    }
}

}  // namespace weft
