/*
 * Tracks a drag as two corner points and turns its release into a selection. startAt arms the
 * marquee, mouseDragged moves the free corner, and mouseUp gathers notes through the user and
 * passes them to selectNotes, which registers the undo before it changes the view's selection.
 * Unless armed, drags, releases and drawing do nothing.
 */
#include "controllers/SelectionMarquee.h"

#include <algorithm>

#include "actions/undo/UndoableSelection.h"
#include "foundation/graphics/DC.h"
#include "foundation/graphics/PColor.h"
#include "foundation/graphics/StDrawingState.h"
#include "views/framework/LayoutInfo.h"
#include "views/framework/LayoutMap.h"
#include "views/map/KlxMap.h"

namespace weft {

NodeVector SelectionMarqueeUser::notesThatOverlap(SRect const& rect) {
    KlxMap* view = marqueeView();
    if (view == nullptr) return {};
    view->GetLayout().MakeNear(rect);
    return view->GetLayout().Collect([&rect](LayoutInfo* record) {
        return record->IsValid() && !record->Inside() && record->BodyFrame().Overlaps(rect);
    });
}

NodeVector SelectionMarqueeUser::adornmentsInside(SRect const& rect) {
    KlxMap* view = marqueeView();
    if (view == nullptr) return {};
    view->GetLayout().MakeNear(rect);
    return view->GetLayout().Collect([&rect](LayoutInfo* record) {
        return record->IsValid() && !record->Inside() && record->IsAdornment() &&
               rect.Contains(record->BodyFrame());
    });
}

void SelectionMarqueeUser::selectNotes(NodeVector const& notes, Modifiers const& held) {
    KlxMap* view = marqueeView();
    if (view == nullptr) return;
    NodeVector const before = view->selectedNotes();
    NodeVector after = notes;
    // An empty marquee clears the selection, but with Shift held it leaves the earlier notes
    // selected.
    if (held.shift) {
        after = before;
        after.Append(notes);
    }
    UndoableSelection::UndoFor(before, after, view->undoManager(), "Select");
    view->setSelection(after);
    view->redraw();
}

void SelectionMarquee::startAt(SPoint const& point) {
    start_ = point;
    // A marquee drawn before the first drag covers its start point only, not the last one.
    end_ = point;
    active_ = true;
}

void SelectionMarquee::mouseDragged(SPoint const& point) {
    if (!active_) return;
    end_ = point;
    // If the view is gone, the point is still kept and only the redraw is dropped.
    if (auto view = view_.lock()) view->setNeedsDisplay();
}

SRect SelectionMarquee::rect() const {
    // Dragging from (50, 80) to (20, 90) gives left 20, top 80, right 50, bottom 90.
    return SRect(std::min(start_.x, end_.x), std::min(start_.y, end_.y), std::max(start_.x, end_.x),
                 std::max(start_.y, end_.y));
}

void SelectionMarquee::mouseUp(SPoint const& point, Modifiers const& held, SelectionMarqueeUser& user) {
    if (!active_) return;
    end_ = point;
    active_ = false;
    SRect const covered = rect();
    // Ordinary notes are taken when touched, adornments only when enclosed.
    NodeVector notes = user.notesThatOverlap(covered).RemoveAdornments();
    // Adornments merely touched were removed above, so none is added twice here.
    for (Node* adornment : user.adornmentsInside(covered)) notes.push_back(adornment);
    // Locked notes are dropped last, so the rule covers notes and adornments alike.
    user.selectNotes(notes.RemoveLocked(), held);
}

void SelectionMarquee::draw(DC& dc) const {
    if (!active_) return;
    StDrawingState const state(&dc);
    dc.SetStroke(PColor::GuideColor());
    dc.Dash(5.0);
    rect().Frame(&dc);
}

}  // namespace weft
