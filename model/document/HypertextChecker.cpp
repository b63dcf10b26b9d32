#include "model/document/HypertextChecker.h"

#include <absl/container/flat_hash_set.h>

#include "model/attributes/AttributeInfo.h"
#include "model/document/Hypertext.h"
#include "model/document/NodeIndex.h"
#include "model/nodes/Node.h"
#include "model/nodes/NodeID.h"

namespace weft {

void HypertextChecker::Check() {
    for (char const* name : {"Xpos", "Ypos", "ID", "Creator", "Created"}) CantInherit(name);
    Hypertext* document = GetHypertext();
    if (document == nullptr || document->IsClosing()) return;
    // Every note in the tree is filed by its number, so without a number filed twice there is
    // nothing to renumber and the notes need no walk.
    if (!document->GetIndex()->SharesNumbers()) return;
    // Every note of a document just opened passes here, so the numbers go in one flat table
    // sized for them all rather than in a node each.
    absl::flat_hash_set<std::uint32_t> seen;
    seen.reserve(static_cast<std::size_t>(document->CellCount()));
    document->Apply([&](Node* note) {
        if (!seen.insert(note->GetWeftwanderID()).second) seen.insert(FixID(note));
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
