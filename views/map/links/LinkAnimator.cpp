/*
 * Holds a map's link records, marks those around the selection and keeps their dashes moving.
 * Records come in through updateLinks; each draw then rebuilds the neighbourhood, lays the records
 * out, paints them and times the work. The tick reads that time, advances the dash state and asks
 * the map to display again, or collects the records afresh when a link has gone. The pointer
 * methods work on the widget rectangles of neighbourhood records. The map must be attached before
 * links can be collected or drawn.
 */
#include "views/map/links/LinkAnimator.h"

#include <unordered_set>

#include "foundation/graphics/DC.h"
#include "views/framework/LayoutInfo.h"
#include "views/framework/LayoutMap.h"
#include "views/map/KlxMap.h"
#include "views/map/links/LinkInfo.h"
#include "views/map/links/MapLayout.h"
#include "views/map/links/Neighborhood.h"

namespace weft {

LinkAnimator::LinkAnimator(MapServices services) : services_(std::move(services)) {}

LinkAnimator::~LinkAnimator() = default;

void LinkAnimator::start() {
    // A new token disowns a tick still pending, so a second start leaves one chain of ticks
    // running, not two.
    timer_ = std::make_shared<int>(0);
    if (!services_.clock) return;
    std::weak_ptr<int> token = timer_;
    services_.clock->schedule(kTick, [this, token] {
        // A stopped or re-armed tick, or a gone animator, leaves the token expired or replaced.
        auto held = token.lock();
        if (held != nullptr && held == timer_) animate();
    });
}

void LinkAnimator::stop() {
    timer_.reset();
}

void LinkAnimator::animate() {
    timer_.reset();
    if (map_ == nullptr || map_->closing()) return;
    // Re-armed before the checks below, so a tick that does nothing, as when the window is not
    // key, still leads to the next one.
    start();
    // While a layout is owed the dashes rest; updateLinks is what clears the flag again.
    if (!map_->windowIsKey() || needsLayout_) return;
    needsLayout_ = false;
    needsToAnimate_ = false;
    // A drawing that took 0.04 s is over the limit of 1/30 s, so the dashes pause until a later
    // draw is quicker or the parent changes.
    if (links_.empty() || linkDrawingTime_ > kSlowDrawing || links_.GetHypertext() == nullptr) return;
    links_.Apply([this](LinkInfo* record) { animateLink(record); });
    if (needsLayout_)
        reset();
    else if (needsToAnimate_)
        redisplay();
}

void LinkAnimator::animateLink(LinkInfo* record) {
    // A record whose link was deleted anywhere, by an agent or another window's undo, sends
    // the map back to collect its links; it is never drawn or hit meanwhile.
    if (record->GetLink() == nullptr) {
        // Just noted here: the caller is still walking links_, and reset would replace that list
        // under it.
        needsLayout_ = true;
        return;
    }
    if (!record->Neighborhood() || !record->IsVisible()) return;
    needsToAnimate_ = true;
    record->AdvanceAnimation(kDashStep);
}

void LinkAnimator::reset() {
    if (!needsLayout_) return;
    // The new records come first, so the neighbourhood never points into the old list.
    updateLinks();
    updateNeighborhoods();
    redisplay();
}

void LinkAnimator::redisplay() {
    if (map_ != nullptr) map_->setNeedsDisplay();
}

void LinkAnimator::draw(DC& dc, SRect const&) {
    if (map_ == nullptr) return;
    double const began = services_.clock ? services_.clock->now() : 0;
    updateNeighborhoods();
    MapLayout layout(*map_, *map_);
    layout.Layout(links_);
    layout.Draw(&dc, links_);
    linkDrawingTime_ = services_.clock ? services_.clock->now() - began : 0;
}

void LinkAnimator::updateLinks() {
    // The neighbourhood was built from the records of links_, so it goes before they are replaced.
    // It stays null until updateNeighborhoods makes a new one.
    neighborhood_.reset();
    needsLayout_ = false;
    if (map_ == nullptr) return;
    links_ = MapLayout(*map_, *map_).LinksFor(map_->parent());
}

void LinkAnimator::willSetParent() {
    neighborhood_.reset();
    links_ = MapLinks();
    // A slow drawing of the former parent's links must not pause the dashes of the new one.
    linkDrawingTime_ = 0;
    updateLinks();
}

void LinkAnimator::scaleHasChanged() {
    links_.ScaleHasChanged();
}

void LinkAnimator::willClose() {
    stop();
    neighborhood_.reset();
    links_ = MapLinks();
}

void LinkAnimator::updateNeighborhoods() {
    if (map_ == nullptr) return;
    // This makes neighborhood_, which the next two calls dereference, so it has to come first.
    clearNeighborhood(map_->selectedNotes());
    markNotes();
    neighborhood_->UpdateView(*map_);
    map_->updateTrackingAreas();
}

void LinkAnimator::markNotes() {
    // Each record goes straight to where it ends: set out and back in, a note's fade would start
    // again at every frame, and each step of the fade would ask for another frame. The records
    // are walked only when their marks change, or when records made since, which start marked
    // in, are to be subdued: a walk at every frame cost a large map more than its drawing.
    bool const everyNote = neighborhood_->IsEmpty();
    std::unordered_set<Node const*> inside;
    if (!everyNote) inside.insert(neighborhood_->Nodes().begin(), neighborhood_->Nodes().end());
    LayoutMap const& layout = map_->GetLayout();
    // With only some notes in, an equal set is not enough: marks stored at a count of 40 records
    // are redone when the count reads 41, though the selection is the same.
    if (marked_ && marked_->everyNote == everyNote &&
        (everyNote || (marked_->inside == inside && marked_->made == layout.RecordsMade())))
        return;
    layout.ApplyToAll([everyNote, &inside](LayoutInfo* record) {
        if (record->IsValid()) record->SetNeighborhood(everyNote || inside.contains(record->GetNode()));
    });
    // The set is moved only now, because the walk above reads it by reference.
    marked_ = Marks{everyNote, std::move(inside), layout.RecordsMade()};
}

void LinkAnimator::clearNeighborhood(NodeVector const& selected) {
    neighborhood_ = std::make_unique<Neighborhood>(selected, links_.Records());
    links_.SetNeighborhood(false);
}

std::vector<LinkInfo*> LinkAnimator::neighborhoodRecords() const {
    std::vector<LinkInfo*> records;
    links_.Apply([&records](LinkInfo* record) {
        if (record->Neighborhood() && record->GetLink() != nullptr) records.push_back(record);
    });
    return records;
}

// The loop does not stop at a hit, so where widgets of two records overlap, the later record is
// returned. The earlier one has had its hoverWidget set too. A miss returns null and leaves every
// hoverWidget as it was.
LinkInfo* LinkAnimator::linkAt(SPoint const& point) {
    LinkInfo* found = nullptr;
    for (LinkInfo* record : neighborhoodRecords()) {
        if (record->deleteWidgetRect.HitBy(point)) {
            found = record;
            found->hoverWidget = LinkInfo::kDeleteWidget;
        }
        // Tested second, so the info widget wins where both rectangles of a record contain the
        // point.
        if (record->infoWidgetRect.HitBy(point)) {
            found = record;
            found->hoverWidget = LinkInfo::kInfoWidget;
        }
    }
    return found;
}

void LinkAnimator::highlightLinkAt(SPoint const& point) {
    LinkInfo* record = linkAt(point);
    if (record == nullptr) return;
    record->AdjustHighlight();
    redisplay();
}

LinkInfo* LinkAnimator::highlightedDeleteWidget() const {
    LinkInfo* found = nullptr;
    for (LinkInfo* record : neighborhoodRecords())
        if (record->deleteHighlighted) found = record;
    return found;
}

LinkInfo* LinkAnimator::highlightedInfoWidget() const {
    LinkInfo* found = nullptr;
    for (LinkInfo* record : neighborhoodRecords())
        if (record->infoHighlighted) found = record;
    return found;
}

void LinkAnimator::removeHighlights() {
    if (LinkInfo* record = highlightedDeleteWidget()) {
        record->deleteHighlighted = false;
        redisplay();
    }
    if (LinkInfo* record = highlightedInfoWidget()) {
        record->infoHighlighted = false;
        redisplay();
    }
}

LinkInfo* LinkAnimator::linkInfoFor(Link const* link) const {
    LinkInfo* found = nullptr;
    // A null link is refused here because records whose link was deleted also give null and would
    // match it.
    if (link == nullptr) return found;
    links_.Apply([&](LinkInfo* record) {
        if (record->GetLink() == link) found = record;
    });
    return found;
}

// The record passed in may be a clone, so the flags are carried over to the held record with the
// same link. A link that is gone or not on this map changes nothing.
void LinkAnimator::updateLinkHighlight(LinkInfo const& record) {
    LinkInfo* drawn = linkInfoFor(record.GetLink());
    if (drawn == nullptr) return;
    drawn->deletePressed = record.deletePressed;
    drawn->deleteHighlighted = record.deleteHighlighted;
    drawn->infoPressed = record.infoPressed;
    drawn->infoHighlighted = record.infoHighlighted;
    redisplay();
}

void LinkAnimator::addTrackingAreas(std::vector<SRect>& areas) {
    for (LinkInfo* record : neighborhoodRecords()) {
        // An empty delete rectangle stands for both widgets: the info rectangle is then left out
        // as well, without a test of its own.
        if (record->deleteWidgetRect.IsEmpty()) continue;
        areas.push_back(record->deleteWidgetRect);
        areas.push_back(record->infoWidgetRect);
    }
}

void LinkAnimator::addCursorRects(std::vector<CursorRect>& rects) {
    for (LinkInfo* record : neighborhoodRecords()) {
        if (record->deleteWidgetRect.IsEmpty()) continue;
        rects.push_back({record->deleteWidgetRect, "default"});
        rects.push_back({record->infoWidgetRect, "default"});
    }
}

}  // namespace weft
