/*
 * Repairs a document in two steps: it bars five attributes from being inherited, then walks the
 * notes and renumbers those whose ID is already taken.
 */
#include "model/nodes/HypertextChecker.h"

#include <map>

#include "model/attributes/AttributeInfo.h"
#include "model/nodes/Node.h"
#include "model/nodes/NodeID.h"

namespace weft {

void HypertextChecker::Check() {
    for (char const* name : {"Xpos", "Ypos", "ID", "Creator", "Created"}) CantInherit(name);
    std::map<std::uint32_t, Node*> seen;
    Apply([&](Node* note) {
        std::uint32_t number = note->GetWeftwanderID();
        // The first note met keeps its number: if two carry 7, the second gets a fresh one and is
        // recorded under that, so later notes are checked against it too.
        if (seen.contains(number)) number = FixID(note);
        seen[number] = note;
    });
}

std::uint32_t HypertextChecker::FixID(Node* note) {
    NodeID fresh(GetHypertext());
    note->SetID(fresh.GetID(), fresh.GetCreator());
    return fresh.GetID();
}

void HypertextChecker::CantInherit(std::string const& name) {
    AttributeInfo(GetHypertext()).AttributeCannotInherit(name);
}

}  // namespace weft
