#include "inspectors/info/KlxSimilarInfoController.h"

#include "model/document/HypertextFacade.h"
#include "model/nodes/NodeFacade.h"
#include "model/nodes/NodeSelection.h"
#include "model/reading/Lynx.h"

namespace weft {

NodeVector KlxSimilarInfoController::similarNodes() const {
    Node* note = node();
    if (note == nullptr) return {};
    std::shared_ptr<Lynx> lynx = HypertextFacade(NodeFacade(note).GetHypertext()).GetLynx();
    if (lynx == nullptr) return {};
    NodeVector const found = lynx->MostSimilarTo(note, kLimit, false);
    // The index is another's: the panel shows no more than it asked for.
    NodeVector kept;
    for (int i = 0; i < found.size() && i < kLimit; ++i) kept.Add(found.at(i));
    return kept;
}

void KlxSimilarInfoController::update() {
    nodes_.clear();
    NodeVector const found = similarNodes();
    for (int i = 0; i < found.size(); ++i) nodes_.emplace_back(found.at(i));
    refreshView();
}

std::string KlxSimilarInfoController::nameAt(int row) const {
    Node* note = row >= 0 && row < numberOfRows() ? nodes_[static_cast<std::size_t>(row)].Get() : nullptr;
    return note != nullptr ? NodeFacade(note).DisplayName() : std::string();
}

void KlxSimilarInfoController::selectNote(int row) {
    if (row < 0 || row >= numberOfRows() || node() == nullptr) return;
    Node* chosen = nodes_[static_cast<std::size_t>(row)].Get();
    if (chosen == nullptr) return;
    NodeFacade const facade(chosen);
    if (facade.Valid() && !facade.IsHidden()) NodeSelection(chosen).Select();
}

}  // namespace weft
