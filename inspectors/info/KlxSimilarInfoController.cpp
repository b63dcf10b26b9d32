/*
 * Asks the word index for the closest notes and keeps them as handles, one for each table row. The
 * row methods resolve a handle when called, so they need no new search and cope with a note
 * deleted since the last update.
 */
#include "inspectors/info/KlxSimilarInfoController.h"

#include "model/nodes/NodeFacade.h"
#include "model/nodes/Node.h"
#include "model/nodes/NodeSelection.h"
#include "model/reading/Lynx.h"

namespace weft {

NodeVector KlxSimilarInfoController::similarNodes() const {
    Node* note = node();
    if (note == nullptr) return {};
    std::shared_ptr<Lynx> const lynx = note->GetLynx();
    if (lynx == nullptr) return {};
    return lynx->MostSimilarTo(note, kLimit, false);
}

void KlxSimilarInfoController::update() {
    // Cleared first, so a missing note or index leaves an empty table after the refresh.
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
    // The range check comes before the indexing, as the table can pass -1.
    if (row < 0 || row >= numberOfRows() || node() == nullptr) return;
    Node* chosen = nodes_[static_cast<std::size_t>(row)].Get();
    if (chosen == nullptr) return;
    NodeFacade const facade(chosen);
    if (facade.Valid() && !facade.IsHidden()) NodeSelection(chosen).Select();
}

}  // namespace weft
