/*
 * Collects records whose edge lines up with a target note's edge and draws a line to each. Each
 * subclass supplies the edge to compare and the segment to draw, while the shared base applies the
 * threshold and leaves out records with no item of their own. Closeness is judged on the full
 * frames, but the lines are placed by the body frames.
 */
#include "views/map/links/MapGuide.h"

#include <cmath>

#include "foundation/graphics/SLine.h"
#include "views/framework/LayoutInfo.h"

namespace weft {

void MapGuide::Draw(DC* dc, LayoutInfo const* target) const {
    for (LayoutInfo* record : *this)
        if (IsGuide(record)) DoDraw(dc, target->BodyFrame(), record->BodyFrame());
}

// A record drawn inside its container's item, or whose item has gone back to the pool, has no
// place of its own on the map to draw to.
bool MapGuide::IsGuide(LayoutInfo const* record) const {
    return record != nullptr && record->Installed() && !record->Inside() && record->GetMapView() != nullptr;
}

void MapGuide::JoinIfClose(LayoutInfo* candidate, double edge, double targetEdge) {
    // The limit is strict: edges 9.9 apart join, 10 apart do not. Nothing is filtered here, so the
    // target itself would join with a difference of 0, and a candidate offered twice is held
    // twice.
    if (std::fabs(edge - targetEdge) < threshold) push_back(candidate);
}

void TopGuide::AddIfClose(LayoutInfo* candidate, LayoutInfo const* target) {
    JoinIfClose(candidate, candidate->Frame().Top(), target->Frame().Top());
}

void TopGuide::DoDraw(DC* dc, SRect const& target, SRect const& guide) const {
    SLine::Draw(dc, target.Center().x, guide.Top(), guide.Center().x, guide.Top());
}

void BottomGuide::AddIfClose(LayoutInfo* candidate, LayoutInfo const* target) {
    JoinIfClose(candidate, candidate->Frame().Bottom(), target->Frame().Bottom());
}

void BottomGuide::DoDraw(DC* dc, SRect const& target, SRect const& guide) const {
    SLine::Draw(dc, target.Center().x, guide.Bottom(), guide.Center().x, guide.Bottom());
}

void LeftGuide::AddIfClose(LayoutInfo* candidate, LayoutInfo const* target) {
    JoinIfClose(candidate, candidate->Frame().Left(), target->Frame().Left());
}

void LeftGuide::DoDraw(DC* dc, SRect const& target, SRect const& guide) const {
    // The line runs upright along the guide's edge, not the target's: with left edges at 104 and
    // 100 it stands at x 104, from the target's middle height to the guide's.
    SLine::Draw(dc, guide.Left(), target.Center().y, guide.Left(), guide.Center().y);
}

void RightGuide::AddIfClose(LayoutInfo* candidate, LayoutInfo const* target) {
    JoinIfClose(candidate, candidate->Frame().Right(), target->Frame().Right());
}

void RightGuide::DoDraw(DC* dc, SRect const& target, SRect const& guide) const {
    SLine::Draw(dc, guide.Right(), target.Center().y, guide.Right(), guide.Center().y);
}

}  // namespace weft
