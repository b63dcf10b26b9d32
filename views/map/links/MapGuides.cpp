/*
 * Picks the records that a dragged note can line up with and draws guides against them. Add stores
 * the candidates, For tests each one against the four sides and remembers the target, and Draw
 * paints the result for that target. Add must run before For can find anything.
 */
#include "views/map/links/MapGuides.h"

#include "foundation/graphics/DC.h"
#include "foundation/graphics/PColor.h"
#include "foundation/graphics/StDrawingState.h"
#include "views/framework/LayoutInfo.h"
#include "views/framework/LayoutMap.h"

namespace weft {

void MapGuides::Add(LayoutMap const& layout) {
    candidates.clear();
    layout.Apply([this](LayoutInfo* record) {
        if (record->Invalid() || record->Inside() || record->IsHidden()) return;
        candidates.push_back(record);
    });
}

void MapGuides::Reset() {
    top.clear();
    bottom.clear();
    left.clear();
    right.clear();
}

void MapGuides::For(LayoutInfo* record) {
    // A null record leaves the earlier target and guides in place, so DrawFor then draws those
    // again.
    if (record == nullptr || !enabled) return;
    target = record;
    Reset();
    for (LayoutInfo* candidate : candidates) {
        if (candidate->GetNode() == record->GetNode()) continue;
        // Tested at every computation and not in Add, so a candidate can come and go without a
        // rebuild.
        if (!candidate->Visible() || !candidate->InUse()) continue;
        top.AddIfClose(candidate, record);
        bottom.AddIfClose(candidate, record);
        left.AddIfClose(candidate, record);
        right.AddIfClose(candidate, record);
    }
}

void MapGuides::DrawFor(DC* dc, LayoutInfo* record) {
    For(record);
    Draw(dc);
}

void MapGuides::Draw(DC* dc) const {
    if (!enabled || target == nullptr) return;
    StDrawingState state(dc);
    dc->SetStrokeColor(PColor::GuideColor(), 1.0);
    for (MapGuide const* guide : {static_cast<MapGuide const*>(&top), static_cast<MapGuide const*>(&bottom),
                                  static_cast<MapGuide const*>(&left), static_cast<MapGuide const*>(&right)})
        guide->Draw(dc, target);
}

}  // namespace weft
