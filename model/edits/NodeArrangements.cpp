/*
 * Each arrangement supplies its own Prepare, which plans new places for the notes; the base class
 * then moves them and takes the moves back. Clone is overridden in each so that a copy keeps its
 * own kind and plan.
 */
#include "model/edits/NodeArrangements.h"

#include <algorithm>

#include "model/nodes/Node.h"

namespace weft {

std::unique_ptr<LAction> NodeCleanupRowAction::Clone() const {
    return std::make_unique<NodeCleanupRowAction>(*this);
}

void NodeCleanupRowAction::Prepare() {
    PlanLine(true);
}

std::unique_ptr<LAction> NodeCleanupColumnAction::Clone() const {
    return std::make_unique<NodeCleanupColumnAction>(*this);
}

void NodeCleanupColumnAction::Prepare() {
    PlanLine(false);
}

std::unique_ptr<LAction> NodeCleanupBoxAction::Clone() const {
    return std::make_unique<NodeCleanupBoxAction>(*this);
}

void NodeCleanupBoxAction::Prepare() {
    NodeVector notes = MovedNodes();
    int n = notes.size();
    if (n < 2) return;
    // Eight notes of one size give quarter 2, across 2 and down 3: two go along the top, three
    // more run down the right side to the bottom corner, and three climb the left side to just
    // below the start.
    int quarter = n / 4;
    int across = std::max(2, (n + 1 - 2 * quarter) / 2);
    int down = n < 4 ? 2 : quarter + 1;
    enum class Edge { kTop, kRight, kBottom, kLeft } edge = Edge::kTop;
    double x = 0;
    double y = 0;
    int count = 0;
    for (Node* note : notes) {
        Plan(note, x, y);
        double width = note->GetDouble("Width") + Spacing();
        double height = note->GetDouble("Height") + Spacing();
        switch (edge) {
            case Edge::kTop:
                x += width;
                if (count == across - 2) {
                    edge = Edge::kRight;
                    count = 0;
                }
                break;
            case Edge::kRight:
                y += height;
                if (count == down) {
                    edge = Edge::kBottom;
                    count = 0;
                }
                break;
            case Edge::kBottom:
                x -= width;
                if (count + 1 == across) edge = Edge::kLeft;
                break;
            case Edge::kLeft:
                y -= height;
                break;
        }
        ++count;
    }
    Prepared();
}

std::unique_ptr<LAction> NodeNudgeAction::Clone() const {
    return std::make_unique<NodeNudgeAction>(*this);
}

void NodeNudgeAction::Prepare() {
    NodeVector notes = MovedNodes();
    if (notes.empty()) return;
    // Scales about the origin: with factor 2 a note at (3, -1) goes to (6, -2), and one at (0, 0)
    // stays.
    for (Node* note : notes)
        if (!note->IsLocked() && !note->IsAdornment())
            Plan(note, note->GetDouble("Xpos") * factor_, note->GetDouble("Ypos") * factor_);
    Prepared();
}

}  // namespace weft
