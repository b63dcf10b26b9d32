/*
 * Tidies a container's notes into a plain or staggered grid and can put them back. Redo calls the
 * virtual Prepare unless a plan is ready; Prepare fills five parallel vectors through Plan with
 * the notes, their old places and their new ones. MoveAll then applies the new places, and Undo
 * applies the old ones through the same path. A plan once marked prepared is reused, so a later
 * Redo does not measure the notes again.
 */
#include "model/edits/NodeCleanupAction.h"

#include <algorithm>
#include <cmath>

#include "model/changes/StChanges.h"
#include "model/collections/NodeCollections.h"
#include "model/document/Hypertext.h"
#include "model/document/HypertextFacade.h"
#include "model/nodes/AdornmentList.h"
#include "model/nodes/Node.h"
#include "model/nodes/NodePosition.h"
#include "model/nodes/NodeSelection.h"
#include "platform/MainQueue.h"

namespace weft {

// container_ takes the note as given, while the base class keeps the original of an alias.
NodeCleanupAction::NodeCleanupAction(Node* container, double spacing, bool stagger)
    : NodeAction(container, false), stagger_(stagger), spacing_(spacing), container_(container) {}

std::unique_ptr<LAction> NodeCleanupAction::Clone() const {
    return std::unique_ptr<LAction>(new NodeCleanupAction(*this));
}

bool NodeCleanupAction::OnSmartAdornment(Node* note, NodeVector const& adornments) const {
    for (Node* adornment : adornments)
        if (!adornment->GetString("AgentQuery").empty() && AdornmentList(note).OnAdornment(adornment))
            return true;
    return false;
}

NodeVector NodeCleanupAction::MovedNodes(NodeVector const& adornments) const {
    Node* container = Container();
    if (container == nullptr) return {};
    NodeVector children;
    {
        auto hold = container->ReadStructure();
        for (Node* child = container->Son(); child != nullptr; child = child->Brother())
            children.push_back(child);
    }
    NodeVector all;
    NodeVector selected;
    for (Node* child : children) {
        if (child->IsLocked() || child->IsAdornment() || child->IsSeparator() ||
            OnSmartAdornment(child, adornments))
            continue;
        all.push_back(child);
        if (child->IsSelected()) selected.push_back(child);
    }
    // One selected note among five movable ones still moves all five; with two selected, just
    // those two move.
    return selected.size() >= 2 ? selected : all;
}

NodeVector NodeCleanupAction::MovedNodes() const {
    return MovedNodes(NodeCollections(Container()).Adornments());
}

bool NodeCleanupAction::OnlySelectedNotes(NodeVector const& notes) const {
    // Goes by counts alone, so a locked child left out can make this true without a selection.
    return static_cast<int>(notes.size()) != NodeFacade(Container()).ChildCount();
}

void NodeCleanupAction::PlanLine(bool across) {
    NodeVector notes = MovedNodes();
    if (notes.empty()) return;
    double x = notes.at(0)->GetDouble("Xpos");
    double y = notes.at(0)->GetDouble("Ypos");
    for (Node* note : notes) {
        Plan(note, x, y);
        (across ? x : y) += note->GetDouble(across ? "Width" : "Height") + Spacing();
    }
    Prepared();
}

// Entries with the same index belong together, and MoveAll relies on it. The old place is read
// now, before anything moves.
void NodeCleanupAction::Plan(Node* note, double x, double y) {
    notes_.emplace_back(note);
    oldX_.push_back(note->GetDouble("Xpos"));
    oldY_.push_back(note->GetDouble("Ypos"));
    newX_.push_back(x);
    newY_.push_back(y);
}

void NodeCleanupAction::Prepare() {
    Node* container = Container();
    if (container == nullptr || container->Son() == nullptr) return;
    NodeVector notes = MovedNodes();
    int n = notes.size();
    if (n == 0) return;
    // Ten notes 4 wide with spacing 1 give 3 columns and a step of 5. From an x0 of 0.5 the limit
    // is 15.5, so notes stand at 0.5, 5.5 and 10.5 before the row wraps.
    double columns = std::round(std::sqrt(static_cast<double>(n)));
    double widths = 0;
    for (Node* note : notes) widths += note->GetDouble("Width");
    double step = widths / n + spacing_;
    double x0 = 0.5;
    double y0 = 0.5;
    if (OnlySelectedNotes(notes)) {
        double left = notes.at(0)->GetDouble("Xpos");
        double top = notes.at(0)->GetDouble("Ypos");
        for (Node* note : notes) {
            left = std::min(left, note->GetDouble("Xpos"));
            top = std::min(top, note->GetDouble("Ypos"));
        }
        // Snaps to quarters: 3.3 becomes 3.25.
        x0 = std::round(4 * left) / 4;
        y0 = std::round(4 * top) / 4;
    }
    if (!container->IsRoot() && !container->IsAgent())
        y0 += container->GetDouble("InteriorScale") * container->GetDouble("Height") / 4;
    double limit = columns * step + x0;
    double x = x0;
    double y = y0;
    double tallest = 0;
    int rows = 0;
    for (Node* note : notes) {
        Plan(note, x, y);
        tallest = std::max(tallest, note->GetDouble("Height"));
        x += note->GetDouble("Width") + spacing_;
        // Real widths decide the wrap, so a wide note can end its row early; the next row starts
        // below the tallest note of this one.
        if (x >= limit) {
            x = x0;
            y += tallest + spacing_;
            tallest = 0;
            ++rows;
            // With step 5 and spacing 1, every second row starts 3 further right.
            if (stagger_ && rows % 2 == 1) x += 0.5 * step + 0.5 * spacing_;
        }
    }
    Prepared();
}

// Each note is looked up again with the tree held exclusively, so a note that another thread
// hid or destroyed since the plan is left where it is.
void NodeCleanupAction::MoveAll(std::vector<double> const& x, std::vector<double> const& y) const {
    Node* container = Container();
    if (container == nullptr) return;
    Hypertext* document = container->GetHypertext();
    for (std::size_t i = 0; i < notes_.size(); ++i) {
        // Taken for each note rather than round the loop, so other threads can reach the tree
        // between moves. The container may go in such a pause and is therefore looked up again.
        std::unique_lock structure(document->Structure());
        container = Container();
        if (container == nullptr) return;
        Node* note = notes_[i].Get();
        if (note != nullptr && !note->IsHidden()) NodePosition(note).DoMoveTo(container, x[i], y[i]);
    }
}

void NodeCleanupAction::RedoSelf() {
    StChanges batch(GetNode());
    if (!prepared_) {
        // The plan reads the children while none can leave: an agent cleans up on the work queue.
        Node* container = Container();
        auto hold = container != nullptr ? container->ReadStructure() : std::shared_lock<StructureLock>();
        Prepare();
    }
    MoveAll(newX_, newY_);
    // Without a plan there is nothing to select, and front below needs an entry.
    if (notes_.empty()) return;
    // The selection belongs to the main thread: an agent tidying on the work queue hands it on.
    auto selectFirst = [container = container_, first = notes_.front()] {
        // This may run later on another thread, so it works on captured handles and tests both
        // notes again. An existing selection is left alone.
        if (container.Get() == nullptr || !HypertextFacade(container.Get()).SelectedNodes().empty()) return;
        if (Node* note = first.Get(); note != nullptr && !note->IsHidden()) NodeSelection(note).Select(false);
    };
    if (platform::IsMainThread())
        selectFirst();
    else
        platform::RunOnMain(selectFirst);
}

void NodeCleanupAction::UndoSelf() {
    StChanges batch(GetNode());
    // Only the places are taken back; a selection made by RedoSelf is not.
    MoveAll(oldX_, oldY_);
}

}  // namespace weft
