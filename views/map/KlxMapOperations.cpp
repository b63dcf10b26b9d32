/*
 * Keeps the alignment guides in step with a dragged record and routes expansion, sizing, drags,
 * hit tests and menu titles to the policy in force. Policies are asked for at each call and may be
 * absent: commands then do nothing, and questions give a neutral answer such as false, null, an
 * empty rectangle or a default title. Guides take two steps: Add hands over the layout's records
 * as candidates, then For computes the guides of one record, which the four side questions read.
 */
#include "foundation/graphics/SPoint.h"
#include "model/attributes/DocumentSettings.h"
#include "model/document/HypertextFacade.h"
#include "model/nodes/NodeLook.h"
#include "views/framework/CommandPolicy.h"
#include "views/framework/DrawingPolicy.h"
#include "views/framework/LayoutInfo.h"
#include "views/framework/LayoutPolicy.h"
#include "views/map/KlxMap.h"
#include "views/map/links/MapGuide.h"

// The map view's guides and the requests it hands to its policies.

namespace weft {

// Two things must hold besides a policy being there: it offers guides, and the look of the shown
// container uses them. updateGuides asks only for the first, so guides may be computed while the
// side questions still answer null.
bool KlxMap::usingGuides() const {
    CommandPolicy* policy = commandPolicy();
    return policy != nullptr && policy->HasGuides() && NodeLook(parent()).UsingGuides();
}

void KlxMap::updateGuides(LayoutInfo* record) {
    CommandPolicy* policy = commandPolicy();
    if (policy == nullptr || !policy->HasGuides()) return;
    if (parts_.highlighter->note() != nullptr) {
        // While a note is highlighted no guide is offered; the candidates stay, and the next
        // update without a highlight computes the guides again.
        parts_.guides->Reset();
    } else {
        if (record != nullptr) {
            // A guide may lead to any note level with the record, however far.
            SRect const frame = record->Frame();
            SRect const all = bounds();
            double const reach = MapGuide::threshold;
            // Two bands cross at the record: this one spans the full width of the bounds, the next
            // the full height, each widened by the threshold. With a threshold of 5, a frame from
            // 100 down to 140 would give a band from 95 to 145. They come before Add, so that the
            // records they bring can be candidates.
            layout_.MakeNear(SRect(all.Left(), frame.Top() - reach, all.Right(), frame.Bottom() + reach));
            layout_.MakeNear(SRect(frame.Left() - reach, all.Top(), frame.Right() + reach, all.Bottom()));
        }
        parts_.guides->Add(layout_);
        // A null record skips the bands above but is still passed on here.
        parts_.guides->For(record);
    }
    // Needed on both paths: guides just emptied must vanish from the screen as surely as new ones
    // must appear.
    surface_->setNeedsDisplay();
}

void KlxMap::resetGuides() {
    parts_.guides->Reset();
}

// Reset alone leaves the earlier candidates in place; Add then replaces them with the records of
// this layout.
void KlxMap::resetGuidesFor(LayoutMap& layout) {
    resetGuides();
    parts_.guides->Add(layout);
}

// Null means either that guides are not in use or that this side has none; the caller cannot tell
// which. The other three sides answer alike.
LayoutInfo* KlxMap::topGuideFor(LayoutInfo* record) {
    return usingGuides() ? parts_.guides->Top(record) : nullptr;
}

LayoutInfo* KlxMap::bottomGuideFor(LayoutInfo* record) {
    return usingGuides() ? parts_.guides->Bottom(record) : nullptr;
}

LayoutInfo* KlxMap::leftGuideFor(LayoutInfo* record) {
    return usingGuides() ? parts_.guides->Left(record) : nullptr;
}

LayoutInfo* KlxMap::rightGuideFor(LayoutInfo* record) {
    return usingGuides() ? parts_.guides->Right(record) : nullptr;
}

void KlxMap::toggleExpand(NodeVector const& notes) {
    LayoutPolicy* policy = layoutPolicy();
    if (policy == nullptr) return;
    policy->ToggleExpand(this, *this, notes);
    // Follows the toggle so that the controller reads the new expansion state. Without a layout
    // policy neither this nor itemHasMoved is reached.
    if (viewController_ != nullptr) viewController_->updateExpansionState();
    itemHasMoved();
}

void KlxMap::expandAll() {
    if (LayoutPolicy* policy = layoutPolicy()) policy->ExpandAll(this, *this, parent());
}

void KlxMap::collapseAll() {
    if (LayoutPolicy* policy = layoutPolicy()) policy->CollapseAll(this, *this, parent());
}

bool KlxMap::canExpandAll() const {
    return layoutPolicy() != nullptr && layoutPolicy()->CanExpandAll();
}

bool KlxMap::canIndent() const {
    return layoutPolicy() != nullptr && layoutPolicy()->CanIndent();
}

void KlxMap::selectAll() {
    if (LayoutPolicy* policy = layoutPolicy()) policy->SelectAll();
}

SRect KlxMap::calculateSize(LayoutInfo* record) {
    return layoutPolicy() != nullptr ? layoutPolicy()->CalculateSize(record) : SRect();
}

void KlxMap::trackDrag(LayoutInfo* record, SPoint const& point, SPoint const& offset, bool shift) {
    if (LayoutPolicy* policy = layoutPolicy()) policy->TrackDrag(record, point, offset, shift ? 1 : 0);
}

void KlxMap::trackStartDate(LayoutInfo* record, SPoint const& point, SPoint const& offset) {
    // Only the horizontal coordinates count: a point (120, 40) with offset (5, 3) reaches the
    // policy as 120 and 5. trackEndDate does the same.
    if (LayoutPolicy* policy = layoutPolicy()) policy->TrackStartDate(record, point.x, offset.x);
}

void KlxMap::trackEndDate(LayoutInfo* record, SPoint const& point, SPoint const& offset) {
    if (LayoutPolicy* policy = layoutPolicy()) policy->TrackEndDate(record, point.x, offset.x);
}

std::string KlxMap::timelineStartAttribute() const {
    std::string const name = layout_.GetTimeline().StartAttribute();
    // An empty name from the timeline gives way to the default, so the answer is never empty; the
    // end attribute works alike.
    return name.empty() ? "StartDate" : name;
}

std::string KlxMap::timelineEndAttribute() const {
    std::string const name = layout_.GetTimeline().EndAttribute();
    return name.empty() ? "EndDate" : name;
}

void KlxMap::endDrag() {
    // A null record tells the policy that nothing is being dragged any more.
    if (LayoutPolicy* policy = layoutPolicy()) policy->Dragging(nullptr);
}

void KlxMap::expandHorizontally(LayoutInfo* record) {
    if (DrawingPolicy* policy = drawingPolicy()) policy->ExpandHorizontal(record);
}

void KlxMap::expandVertically(LayoutInfo* record) {
    if (DrawingPolicy* policy = drawingPolicy()) policy->ExpandVertical(record);
}

void KlxMap::expandProportionately(LayoutInfo* record) {
    if (DrawingPolicy* policy = drawingPolicy()) policy->ExpandProportionately(record);
}

void KlxMap::doShrinkToFit(LayoutInfo* record) {
    if (DrawingPolicy* policy = drawingPolicy()) policy->ShrinkToFit(record);
}

LayoutInfo* KlxMap::itemAt(SPoint const& point) const {
    LayoutPolicy* policy = layoutPolicy();
    return policy != nullptr ? policy->NodeHitBy(parent(), point) : nullptr;
}

// Gives 0 in two cases: the view has no document, or the document yields no settings.
int KlxMap::linkLabelSize() const {
    if (document_ == nullptr) return 0;
    DocumentSettings const* settings = HypertextFacade(document_).GetPreferences();
    return settings != nullptr ? settings->GetMapLabelSize() : 0;
}

std::string KlxMap::moveToFrontTitle() const {
    return drawingPolicy() != nullptr ? drawingPolicy()->MoveToFrontTitle() : "Move To Front";
}

std::string KlxMap::sendToBackTitle() const {
    return drawingPolicy() != nullptr ? drawingPolicy()->SendToBackTitle() : "Send To Back";
}

std::string KlxMap::moveUpTitle() const {
    return drawingPolicy() != nullptr ? drawingPolicy()->MoveUpTitle() : "Move Up";
}

std::string KlxMap::moveDownTitle() const {
    return drawingPolicy() != nullptr ? drawingPolicy()->MoveDownTitle() : "Move Down";
}

}  // namespace weft
