/*
 * Plans a grid of positions for a container's children on the first Redo, then writes that plan to
 * Xpos and Ypos on every Redo. MovedNodes picks the notes, Prepare walks them row by row, and Redo
 * applies the result. The plan lives in parallel vectors where one index stands for one note, so
 * an entry has to be added to all of them together.
 */
#include "model/nodes/NodeCleanupAction.h"

#include <algorithm>
#include <cmath>

#include "model/nodes/HypertextFacade.h"
#include "model/nodes/Node.h"
#include "model/nodes/NodeSelection.h"
#include "model/nodes/StChanges.h"

namespace weft {

NodeVector NodeCleanupAction::MovedNodes() const {
    NodeVector all;
    NodeVector selected;
    // Held for the whole walk so that the sibling links cannot change under it.
    auto hold = container_->ReadStructure();
    for (Node* child = container_->Son(); child != nullptr; child = child->Brother()) {
        if (child->IsLocked() || child->IsAdornment() || child->IsSeparator()) continue;
        all.push_back(child);
        if (child->IsSelected()) selected.push_back(child);
    }
    // One selected note does not narrow the layout: with 1 of 5 selected, all 5 are arranged.
    return selected.size() >= 2 ? selected : all;
}

void NodeCleanupAction::Prepare() {
    if (container_->Son() == nullptr) return;
    NodeVector notes = MovedNodes();
    int n = notes.size();
    if (n == 0) return;
    // Ten notes give a root of 3.16, so 3 columns.
    double columns = std::round(std::sqrt(static_cast<double>(n)));
    double widths = 0;
    for (Node* note : notes) widths += note->GetDouble("Width");
    double step = widths / n + spacing_;
    double x0 = 0.5;
    double y0 = 0.5;
    // When some children stay where they are, the grid starts at the top left corner of the moved
    // notes, rounded to quarters: 2.3 becomes 2.25.
    if (n != container_->ChildCount()) {
        double left = notes.at(0)->GetDouble("Xpos");
        double top = notes.at(0)->GetDouble("Ypos");
        for (Node* note : notes) {
            left = std::min(left, note->GetDouble("Xpos"));
            top = std::min(top, note->GetDouble("Ypos"));
        }
        x0 = std::round(4 * left) / 4;
        y0 = std::round(4 * top) / 4;
    }
    if (!container_->IsRoot() && !container_->IsAgent())
        y0 += container_->GetDouble("InteriorScale") * container_->GetDouble("Height") / 4;
    // Rows break on width, not on a count. Nine notes of width 3 with spacing 1 give a step of 4
    // and a limit of 12.5, so x runs 0.5, 4.5, 8.5 and wraps at 12.5; wider notes wrap sooner.
    double limit = columns * step + x0;
    double x = x0;
    double y = y0;
    double tallest = 0;
    int rows = 0;
    for (Node* note : notes) {
        notes_.push_back(note);
        oldX_.push_back(note->GetDouble("Xpos"));
        oldY_.push_back(note->GetDouble("Ypos"));
        newX_.push_back(x);
        newY_.push_back(y);
        tallest = std::max(tallest, note->GetDouble("Height"));
        x += note->GetDouble("Width") + spacing_;
        if (x >= limit) {
            x = x0;
            y += tallest + spacing_;
            tallest = 0;
            ++rows;
            if (stagger_ && rows % 2 == 1) x += 0.5 * step + 0.5 * spacing_;
        }
    }
    // Not reached when there was nothing to arrange, so a later Redo plans again.
    prepared_ = true;
}

void NodeCleanupAction::Redo() {
    StChanges batch(container_->GetOriginal());
    if (!prepared_) Prepare();
    for (int i = 0; i < notes_.size(); ++i) {
        notes_.at(i)->SetDouble("Xpos", newX_[i]);
        notes_.at(i)->SetDouble("Ypos", newY_[i]);
    }
    if (!notes_.empty() && HypertextFacade(container_).SelectedNodes().empty())
        NodeSelection(notes_.First()).Select(false);
}

}  // namespace weft
