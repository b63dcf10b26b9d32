/*
 * Keeps track of which notes are selected and marks those whose state changes. The multiple
 * selection holds its notes twice: selected_ keeps the order in which they were chosen, members_
 * answers membership quickly under its own lock. Selecting, deselecting and clearing must
 * therefore update both. The single selection keeps one pointer and mirrors it in selected_.
 */
#include "model/collections/SelectionPolicy.h"

#include <algorithm>

#include "model/changes/ChangeBits.h"
#include "model/changes/StChanges.h"
#include "model/document/WeftwanderFacade.h"
#include "model/nodes/Node.h"
#include "platform/Log.h"

namespace weft {

// A count rather than a flag, so nested guards work; being per thread, it leaves selections made
// on other threads alone.
thread_local int StSelectionFromOutside::depth_ = 0;

bool OutlineOrderComparator::operator()(Node const* a, Node const* b) const {
    // An order of -1 becomes 4294967295 here and sorts last.
    return static_cast<std::uint32_t>(a->GetOutlineOrder()) <
           static_cast<std::uint32_t>(b->GetOutlineOrder());
}

Node* VeskaSelectionPolicy::GetSelectedCell() const {
    if (selected_.size() != 1) return nullptr;
    Node* note = selected_.First();
    return note->IsHidden() ? nullptr : note;
}

Node* VeskaSelectionPolicy::GetFirstSelectedCell() const {
    // First in the order of selection, not of the outline.
    return selected_.First([](Node* note) { return !note->IsHidden(); });
}

NodeVector VeskaSelectionPolicy::SortedInOutline() const {
    // Sorts a copy, so selected_ keeps its order.
    NodeVector sorted = selected_;
    std::sort(sorted.begin(), sorted.end(), OutlineOrderComparator());
    return sorted;
}

Node* VeskaSelectionPolicy::FirstSelectedCellInOutline() const {
    return selected_.empty() ? nullptr : SortedInOutline().First();
}

Node* VeskaSelectionPolicy::LastSelectedCellInOutline() const {
    return selected_.empty() ? nullptr : SortedInOutline().Last();
}

bool VeskaSelectionPolicy::IsSelected(Node const* note) const {
    if (note == nullptr) return false;
    std::lock_guard guard(membersLock_);
    return members_.contains(note);
}

void VeskaSelectionPolicy::ClearSelection() {
    StChanges batch(holder_);
    // Must come before the list is emptied, or there would be no notes left to mark.
    for (Node* note : selected_) note->Changed(ChangedSelection);
    anchor_ = nullptr;
    selected_.clear();
    {
        std::lock_guard guard(membersLock_);
        members_.clear();
    }
    selectingUp_ = 0;
    selectingDown_ = 0;
}

void VeskaSelectionPolicy::SetSelection(Node const* given, bool extend) {
    StChanges batch(holder_);
    Node* note = const_cast<Node*>(given);
    if (extend && IsSelected(note)) {
        Deselect(note);
        return;
    }
    // Asked before clearing, which would lose the answer. It is true only when a selected note is
    // selected again without extend; that skips the visit, but the count below still rises.
    bool wasSelected = IsSelected(note);
    if (!extend) ClearSelection();
    // A null note without extend thus just clears the selection.
    if (note == nullptr || IsSelected(note)) return;
    selected_.Add(note);
    {
        std::lock_guard guard(membersLock_);
        members_.insert(note);
    }
    if (wasSelected)
        platform::Log(platform::LogLevel::Info, "aha");
    else if (StSelectionFromOutside::Active())
        WeftwanderFacade(note).VisitedWithoutActions();
    else
        WeftwanderFacade(note).Visited();
    note->SetLong("SelectionCount", note->GetLong("SelectionCount") + 1);
    note->Changed(ChangedSelection);
}

// Later notes are added, so a note listed twice is toggled off again.
void VeskaSelectionPolicy::SetSelection(NodeVector const& notes, bool extend) {
    StChanges batch(holder_);
    if (!extend) ClearSelection();
    // Only the first note uses the caller's extend. Without it, the list [a, b, a] selects a, adds
    // b, then toggles a off and leaves b.
    bool flag = extend;
    for (Node* note : notes) {
        SetSelection(note, flag);
        flag = true;
    }
}

void VeskaSelectionPolicy::Deselect(Node const* note) {
    StChanges batch(holder_);
    // The anchor is dropped even if the note turns out not to be selected.
    if (note == anchor_) anchor_ = nullptr;
    if (!IsSelected(note)) return;
    int before = selected_.size();
    selected_.Remove(note);
    {
        std::lock_guard guard(membersLock_);
        members_.erase(note);
    }
    // Remove takes out every entry for the note, so a drop other than one means selected_ and
    // members_ disagreed.
    if (selected_.size() != before - 1) platform::Log(platform::LogLevel::Warning, "ouch ouch");
    const_cast<Node*>(note)->Changed(ChangedSelection);
}

Node* WeftwanderSelectionPolicy::GetSelectedCell() const {
    // A held note may since have become hidden or invalid. It is then not answered here, though
    // IsSelected and SelectionCount still count it.
    return selectedNote_ != nullptr && selectedNote_->IsValid() && !selectedNote_->IsHidden() ? selectedNote_
                                                                                              : nullptr;
}

void WeftwanderSelectionPolicy::SetSelection(Node const* given, bool) {
    Node* note = const_cast<Node*>(given);
    if (note == selectedNote_) return;
    {
        StChanges batch(holder_);
        // The old note may have become invalid while selected, so it is checked before being
        // marked.
        if (selectedNote_ != nullptr && selectedNote_->IsValid()) selectedNote_->Changed(ChangedSelection);
        if (note != nullptr && note->IsValid()) note->Changed(ChangedSelection);
    }
    selectedNote_ = note;
    selected_.clear();
    if (note != nullptr) selected_.Add(note);
}

void WeftwanderSelectionPolicy::Deselect(Node const* note) {
    if (note != nullptr && note == selectedNote_) SetSelection(nullptr, false);
}

}  // namespace weft
