// The interior of a container or agent on a map: its children drawn smaller inside its body,
// below its title bar, one level deep.
#include "foundation/graphics/DC.h"
#include "foundation/graphics/StDrawingState.h"
#include "views/framework/LayoutInfo.h"
#include "views/framework/LayoutMap.h"
#include "views/map/drawing/MapDrawingPolicy.h"
#include "views/map/drawing/MapScribe.h"
#include "views/map/drawing/SShape.h"

namespace weft {

// A record that already lies inside another is turned away here, which is what stops the drawing
// from going deeper than one level.
void MapScribe::DrawInterior() {
    if (!record_->IsValid() || record_->Inside() || !(record_->IsContainer() || record_->IsAgent())) return;
    StDrawingState state(dc_);
    SRect const body = BodyRect();
    // The border is drawn here before the clip is set and again at the end, because children may
    // paint over its inner part. The second pass is still clipped to the interior.
    DrawBorder();
    ClipToInterior();
    InteriorShadow(TitleBarRect(), 6);
    Node const* original = record_->GetOriginal();
    auto childRecord = [this](Node* child) {
        // Children without a valid layout record are left out of both passes.
        LayoutInfo const* record = layout_.Get(child);
        return record != nullptr && record->IsValid() ? record : nullptr;
    };
    // Adornments first, under the other notes; never an alias of this note inside itself.
    record_->ApplyToChildren([&](Node* child) {
        if (LayoutInfo const* record = childRecord(child); record != nullptr && record->IsAdornment())
            DrawInteriorNode(record, body);
    });
    record_->ApplyToChildren([&](Node* child) {
        LayoutInfo const* record = childRecord(child);
        if (record != nullptr && !record->IsAdornment() && record->GetOriginal() != original)
            DrawInteriorNode(record, body);
    });
    InteriorShadow(TitleBarRect(), 3);
    DrawBorder();
}

void MapScribe::ClipToInterior() {
    BodyRect().Clip(dc_);
    // The second clip narrows the first, so children are cut off at the rounded corners too. A
    // scribe without a geometric outline is clipped by the body rectangle alone.
    if (std::unique_ptr<SShape> outline = CreateShape(Radius())) outline->Clip(dc_);
}

// Casts a shadow from the title bar into the body. It relies on ClipToInterior having run: the
// black band itself lies on the title bar and is cut away, leaving its shadow. Without "Shadow"
// the rectangle and depth are ignored and the body gets a faint white tint, once under the
// children and once over them, as DrawInterior calls this twice.
void MapScribe::InteriorShadow(SRect const& rect, double depth) {
    if (!record_->GetBoolean("Shadow")) {
        BodyRect().Fill(dc_, PColor::White(), 0.15);
        return;
    }
    StDrawingState state(dc_);
    bool const agent = record_->IsAgent();
    PColor colour = agent ? PColor::White() : PColor::Black();
    colour.SetAlpha(0.5);
    // Agents have their title bar at the bottom, so the shadow's offset has the opposite sign. A
    // depth of 6 gives an offset of 6, a blur of 12 and a band widened by 24 on each side, which
    // keeps the band's ends away from the note's sides.
    dc_->Shadow(0, depth * (agent ? 1 : -1), 2 * depth, colour, Opacity());
    SRect band = rect;
    band.Inflate(4 * depth, 0);
    band.Fill(dc_, PColor::Black());
}

void MapScribe::DrawInteriorNode(LayoutInfo const* child, SRect const& rect) {
    if (child == nullptr || !child->Visible()) return;
    StDrawingState state(dc_);
    // The moved rectangles go into a copy, because the layout's own record must keep its place.
    // The child's scribe also writes its caches into this copy.
    LayoutInfo copy(*child);
    double const s = child->Scale();
    double const k = InteriorScale(child);
    // The parent's scroll position is converted by s / k: a scroll of 30 with s = 0.5 and k = 0.25
    // moves the child by -60.
    NodeFacade const parentNote(child->Father());
    SPoint const offset(-parentNote.GetDouble("MapScrollX") * s / k,
                        TitleBarHeight() - parentNote.GetDouble("MapScrollY") * s / k);
    SPoint d;
    // Drawing an alias whose original owns the children: their frames are the original's.
    if (child->Father() != record_->GetNode()) {
        // The shift is the distance between the two frames: with this note at left 300 and the
        // original at left 100, the child moves 200 to the right.
        LayoutInfo const* parent = layout_.Get(child->Father());
        if (parent != nullptr && parent->IsValid())
            d = SPoint(frame_.Left() - parent->Frame().Left(), frame_.Top() - parent->Frame().Top());
    }
    SRect frame = copy.Frame();
    frame.Offset(d);
    frame.Offset(0, 20);
    copy.SetFrame(frame);
    SRect drawing = copy.DrawingRect();
    drawing.Offset(offset);
    copy.SetDrawingRect(drawing);
    // Children whose shifted frame misses this note are not drawn.
    if (copy.Frame().Overlaps(rect_)) {
        // The scribe points at the local copy, so it must not outlive this call. Create gives none
        // for a separator.
        if (std::unique_ptr<MapScribe> scribe = Create(policy_, &copy, layout_)) scribe->Draw();
    }
    if (child->Highlight()) {
        StDrawingState highlight(dc_);
        child->GuideColor().Stroke(dc_);
        dc_->PenSize(3);
        child->DrawingRect().Frame(dc_);
    }
}

}  // namespace weft
