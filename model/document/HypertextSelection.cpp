/*
 * Passes selection queries and changes to the document's selection policy. Each method fetches the
 * policy through Policy and holds the shared pointer for the length of its call. An invalid
 * document has no policy, so counts are 0, flags false, notes null, and changes are ignored.
 */
#include "model/document/HypertextSelection.h"

#include "model/document/Hypertext.h"
#include "model/collections/SelectionPolicy.h"

namespace weft {

std::shared_ptr<SelectionPolicy> HypertextSelection::Policy() const {
    return Valid() ? GetHypertext()->Selection() : nullptr;
}

void HypertextSelection::Clear() const {
    if (auto policy = Policy()) policy->ClearSelection();
}

// Differs from SelectedNode once several notes are selected: with three selected this answers null
// and SelectedNode answers the first.
Node* HypertextSelection::OnlySelectedNode() const {
    auto policy = Policy();
    return policy ? policy->GetSelectedCell() : nullptr;
}

Node* HypertextSelection::AnchorNode() const {
    auto policy = Policy();
    return policy ? policy->GetAnchor() : nullptr;
}

void HypertextSelection::SetAnchorNode(Node* note) const {
    if (auto policy = Policy()) policy->SetAnchor(note);
}

int HypertextSelection::SelectionCount() const {
    auto policy = Policy();
    return policy ? policy->SelectionCount() : 0;
}

bool HypertextSelection::IsSelectingUp() const {
    auto policy = Policy();
    return policy && policy->IsSelectingUp();
}

bool HypertextSelection::IsSelectingDown() const {
    auto policy = Policy();
    return policy && policy->IsSelectingDown();
}

void HypertextSelection::IsSelectingUp(bool flag) const {
    if (auto policy = Policy()) policy->IsSelectingUp(flag);
}

void HypertextSelection::IsSelectingDown(bool flag) const {
    if (auto policy = Policy()) policy->IsSelectingDown(flag);
}

void HypertextSelection::Select(NodeVector const& notes) const {
    if (auto policy = Policy()) policy->SetSelection(notes, false);
}

// This and SelectedNode replace the facade's versions, which build a HypertextSelection and call
// it, so both must ask the policy directly.
NodeVector HypertextSelection::SelectedNodes() const {
    auto policy = Policy();
    return policy ? policy->GetSelectedCells() : NodeVector();
}

Node* HypertextSelection::SelectedNode() const {
    auto policy = Policy();
    return policy ? policy->GetFirstSelectedCell() : nullptr;
}

}  // namespace weft
