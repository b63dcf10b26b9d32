/*
 * Turns pointer positions on a timeline into dates and bands, and picks the notes a timeline
 * shows. A body drag first writes the dates, then marks the record as dragged, then checks the
 * band, which may start a whole new pass, and finally refits the boxes. The handle drags write one
 * date, push the other along if the two would cross, and refit one box. x becomes a date through
 * the timeline record, and the frames include the view margin, so body drags and UpdateFrame allow
 * for half of it on the left.
 */
#include "views/timeline/TimelineLayoutTracker.h"

#include "model/changes/ChangeBits.h"
#include "model/nodes/Node.h"
#include "views/framework/ItemViews.h"
#include "views/framework/LayoutInfo.h"
#include "views/framework/LayoutMap.h"
#include "views/framework/PassAttribute.h"
#include "views/framework/TimelineInfo.h"
#include "views/timeline/TimelineLayoutPolicy.h"

namespace weft {

TimelineInfo* TimelineLayoutTracker::Timeline() const {
    return policy_->GetTimeline();
}

std::string TimelineLayoutTracker::StartAttribute() const {
    return policy_->StartAttribute();
}

std::string TimelineLayoutTracker::EndAttribute() const {
    return policy_->EndAttribute();
}

STime TimelineLayoutTracker::DateFor(double x) const {
    TimelineInfo const* timeline = Timeline();
    return timeline != nullptr ? timeline->DateFor(x) : STime::Never();
}

double TimelineLayoutTracker::MinWidthFor(LayoutInfo const* record) const {
    return record->IsAdornment() ? 2 : policy_->MinWidth();
}

// The width test also covers a policy without a timeline, whose width is 0.
bool TimelineLayoutTracker::CanDrag(LayoutInfo const* record) const {
    return record != nullptr && record->IsValid() && policy_->Width() > 0 && !policy_->Locked();
}

NodeVector TimelineLayoutTracker::NodesInTimeline() const {
    Node const* container = policy_->Container();
    if (container == nullptr) return {};
    NodeFacade const facade(container);
    bool const aliases = facade.GetBoolean("TimelineAliases");
    bool const descendants = facade.GetBoolean("TimelineDescendants");
    PassAttribute const separator(container, "Separator");
    // The order of the tests decides. Separators are left out whatever the settings. An alias goes
    // by the alias setting alone, so with it on an alias deep in the outline shows even when
    // descendants are off. Other notes show as direct children, or at any depth with descendants
    // on.
    return facade.Collect([&](Node const* note) {
        if (separator.Boolean(note)) return false;
        if (note->IsAlias()) return aliases;
        return note->Father() == container || descendants;
    });
}

void TimelineLayoutTracker::TrackDrag(LayoutInfo* record, SPoint const& point, SPoint const& offset,
                                      bool shift) {
    if (!CanDrag(record)) return;
    if (!shift) UpdateTimesFor(record, point, offset);
    // Set before the band is checked, because LayoutAgain puts back the record it finds here after
    // its pass.
    policy_->Dragging(record);
    // The band follows the top of the item, the pointer less the offset, not the pointer itself.
    TrackDragToNewBand(record, point.y - offset.y);
    LayoutMap const& layout = policy_->GetLayout();
    for (Node* note : NodesInTimeline()) {
        if (!layout.Has(note)) continue;
        if (LayoutInfo* other = layout.Get(note); other->IsValid()) UpdateFrame(other);
    }
    policy_->BandsHaveChanged();
    record->Changed(ChangedTime);
}

void TimelineLayoutTracker::UpdateTimesFor(LayoutInfo* record, SPoint const& point, SPoint const& offset) {
    // The pointer less the offset is the left of the item, half the view margin left of the
    // box whose left stands for the start: the drag reads and writes the same dates.
    STime const start = DateFor(point.x - offset.x + policy_->ViewMargin() / 2);
    // Both old dates are read before either is written, as the note's length comes from them. A
    // note from 3 May to 8 May dragged to 10 May ends on 15 May. A note without an end gets none.
    STime const oldStart = record->GetDate(StartAttribute());
    STime const end = record->GetDate(EndAttribute());
    record->SetTime(StartAttribute(), start);
    if (!end.IsNever()) record->SetTime(EndAttribute(), start.AddSeconds(end - oldStart));
}

void TimelineLayoutTracker::TrackStartDate(LayoutInfo* record, double x, double offset) {
    if (!CanDrag(record)) return;
    STime const date = DateFor(x + offset);
    record->SetTime(StartAttribute(), date);
    // A start dragged past the end takes the end along: from the 3rd to the 8th with the start
    // pulled to the 10th, both become the 10th. A missing end stays missing.
    if (STime const end = record->GetDate(EndAttribute()); !end.IsNever() && date > end)
        record->SetTime(EndAttribute(), date);
    UpdateFrame(record);
}

// Mirrors TrackStartDate, with the offset subtracted instead of added. The end is written even if
// the note had none, and an end dragged before the start pulls the start back to it.
void TimelineLayoutTracker::TrackEndDate(LayoutInfo* record, double x, double offset) {
    if (!CanDrag(record)) return;
    STime const date = DateFor(x - offset);
    record->SetTime(EndAttribute(), date);
    if (STime const start = record->GetDate(StartAttribute()); !start.IsNever() && date < start)
        record->SetTime(StartAttribute(), date);
    UpdateFrame(record);
}

void TimelineLayoutTracker::TrackDragToNewBand(LayoutInfo* record, double y) {
    if (record == nullptr || !record->IsValid()) return;
    int const band = policy_->Bands().BandFor(y);
    // Most steps of a drag stay in one band and stop here; a new pass is run just when the band
    // changes.
    if (band == record->GetLong("TimelineBand")) return;
    // Written before the new pass, so that the pass finds the note in its new band.
    record->SetLong("TimelineBand", band);
    policy_->LayoutAgain();
}

void TimelineLayoutTracker::UpdateFrame(LayoutInfo* record) {
    TimelineInfo const* timeline = Timeline();
    if (timeline == nullptr) return;
    double const margin = policy_->ViewMargin();
    SRect frame = record->Frame();
    // Follows the frame Measure makes: an x of 100 with a margin of 32 puts the left at 84, and a
    // width of 80 makes the frame 112 wide. The y stays as it is.
    frame.Offset(timeline->XPosition(record) - margin / 2 - frame.Left(), 0);
    double width = timeline->XEnd(record);
    if (!record->IsAdornment() && width < MinWidthFor(record) - margin) width = MinWidthFor(record);
    frame.SetWidth(width + margin);
    record->SetFrame(frame);
    record->Changed(ChangedTime);
    // A record may have no view; its frame is kept up to date all the same.
    if (ItemView* view = record->View()) view->SetFrame(record->Frame());
}

}  // namespace weft
