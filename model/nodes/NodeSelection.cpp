/*
 * Passes a note's selection requests on to the policy its document holds, so no selection state
 * lives here. Policy is fetched anew in each call, and without one the changes do nothing and the
 * queries answer false or an empty list.
 */
#include "model/nodes/NodeSelection.h"

#include "model/document/Hypertext.h"
#include "model/nodes/Node.h"
#include "model/collections/SelectionPolicy.h"

namespace weft {

std::shared_ptr<SelectionPolicy> NodeSelection::Policy() const {
    return Valid() && GetHypertext() != nullptr ? GetHypertext()->Selection() : nullptr;
}

void NodeSelection::ToggleSelection() const {
    auto policy = Policy();
    // Deselect has no such check for hidden notes, so a note hidden while selected can still be
    // deselected.
    if (!policy || IsHidden()) return;
    if (policy->IsSelected(GetNode()))
        policy->Deselect(GetNode());
    else
        policy->SetSelection(GetNode(), true);
}

bool NodeSelection::IsSelected() const {
    auto policy = Policy();
    return policy && policy->IsSelected(GetNode());
}

void NodeSelection::Select(bool extend) const {
    auto policy = Policy();
    if (policy && !IsHidden()) policy->SetSelection(GetNode(), extend);
}

void NodeSelection::Deselect() const {
    if (auto policy = Policy()) policy->Deselect(GetNode());
}

NodeVector NodeSelection::GetSelectedCells() const {
    auto policy = Policy();
    return policy ? policy->GetSelectedCells() : NodeVector();
}

}  // namespace weft
