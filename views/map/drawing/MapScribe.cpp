/*
 * Draws one note of a map in layers, from its record and a rectangle. Create picks the scribe for
 * the kind of record, and Draw then runs the body, the plot and badge, the selection controls and
 * the dog-ear, each under its own drawing state so that settings made for one do not reach the
 * next. The geometry methods derive their rectangles from the rectangle given at construction.
 * TitleRect also stores its answer in the record's cache, which has to happen before the body text
 * is drawn.
 */
#include "views/map/drawing/MapScribe.h"

#include <algorithm>
#include <cmath>

#include "foundation/graphics/DC.h"
#include "foundation/graphics/PNGImage.h"
#include "foundation/graphics/PStyle.h"
#include "foundation/graphics/StDrawingState.h"
#include "foundation/text/UnicodeString.h"
#include "model/nodes/NodeLook.h"
#include "views/framework/LayoutInfo.h"
#include "views/framework/LayoutMap.h"
#include "views/map/drawing/AdornmentScribe.h"
#include "views/map/drawing/Fills.h"
#include "views/map/drawing/KlxBadgeScribe.h"
#include "views/map/drawing/KlxContainerFill.h"
#include "views/map/drawing/KlxDogEar.h"
#include "views/map/drawing/KlxLeafWidgets.h"
#include "views/map/drawing/KlxPlot.h"
#include "views/map/drawing/MapDrawingPolicy.h"
#include "views/map/drawing/NoteScribes.h"
#include "views/map/drawing/ResizeHandleScribe.h"
#include "views/map/drawing/SShape.h"
#include "views/map/drawing/Shape.h"
#include "views/map/drawing/TextScribe.h"
#include "views/map/drawing/TitleScribe.h"

namespace weft {

// The order of the tests decides: a record that is both agent and container gets the agent's
// scribe. A separator that is none of the kinds tested before it gets null, so callers must check
// the result before drawing.
std::unique_ptr<MapScribe> MapScribe::Create(MapDrawingPolicy const* policy, LayoutInfo const* record,
                                             SRect const& rect, LayoutMap& layout, bool selected,
                                             bool keyWindow) {
    if (record->IsAgent())
        return std::make_unique<AgentScribe>(policy, record, rect, layout, selected, keyWindow);
    if (record->IsContainer())
        return std::make_unique<ContainerScribe>(policy, record, rect, layout, selected, keyWindow);
    if (record->IsAdornment())
        return std::make_unique<AdornmentScribe>(policy, record, rect, layout, selected, keyWindow);
    if (record->IsSeparator()) return nullptr;
    return std::make_unique<ItemScribe>(policy, record, rect, layout, selected, keyWindow);
}

// Draws at the record's own drawing rectangle, which layout must have set first. Being unselected,
// the scribe draws no handles, widgets or prototype tab. Separators give null here too.
std::unique_ptr<MapScribe> MapScribe::Create(MapDrawingPolicy const* policy, LayoutInfo const* record,
                                             LayoutMap& layout) {
    return Create(policy, record, record->DrawingRect(), layout, false, false);
}

// Both policy and record are read here, so neither may be null. A record with scale 0 falls back
// to the policy's standard scale, which keeps sizes computed from scale_ from collapsing to
// nothing.
MapScribe::MapScribe(MapDrawingPolicy const* policy, LayoutInfo const* record, SRect const& rect,
                     LayoutMap& layout, bool selected, bool keyWindow)
    : policy_(policy),
      record_(record),
      frame_(record->Frame()),
      rect_(rect),
      layout_(layout),
      selected_(selected),
      keyWindow_(keyWindow),
      scale_(record->Scale() != 0 ? record->Scale() : policy->StandardScale()),
      dc_(policy->GetDC()) {}

// Drawing order.

void MapScribe::Draw() {
    // Later layers cover earlier ones, so the controls lie over the body and badge, and the
    // dog-ear over them all.
    if (record_->Invalid()) return;
    {
        StDrawingState state(dc_);
        DrawNode();
    }
    {
        StDrawingState state(dc_);
        BodyOverlay();
    }
    {
        StDrawingState state(dc_);
        DrawControls();
    }
    StDrawingState state(dc_);
    DrawDogEar();
}

void MapScribe::DrawNode() {
    // A transparent note gets its border alone: no body, interior, drag highlight or text, and the
    // cached text rectangle is left as it was. The plot and badge still follow, since Draw calls
    // BodyOverlay separately.
    if (record_->IsTransparent("Color")) {
        DrawBorder();
        return;
    }
    {
        StDrawingState state(dc_);
        DoDrawNode();
    }
    {
        StDrawingState state(dc_);
        DrawDragHighlight(rect_);
    }
    StDrawingState state(dc_);
    // The body text goes below the title rectangle this drawing places.
    TitleRect();
    TextScribe(policy_, record_).Draw();
}

// The border comes after the body so that the fill does not cover it, and the interior comes last.
// Only a note drawn inside its parent has its title drawn in this pass.
void MapScribe::DoDrawNode() {
    {
        StDrawingState state(dc_);
        DrawBody();
    }
    {
        StDrawingState state(dc_);
        DrawPrototypeTab();
    }
    {
        StDrawingState state(dc_);
        DrawBorder();
    }
    if (record_->Inside()) {
        StDrawingState state(dc_);
        DrawTitle();
    }
    StDrawingState state(dc_);
    DrawInterior();
}

void MapScribe::BodyOverlay() {
    if (IsPlot()) {
        StDrawingState state(dc_);
        DoPlot();
    }
    DrawBadge();
}

void MapScribe::DrawControls() {
    // Children drawn inside a parent have no controls of their own, even when selected.
    if (!selected_ || record_->Inside()) return;
    {
        StDrawingState state(dc_);
        DrawHandles();
    }
    {
        StDrawingState state(dc_);
        DrawLinkWidget();
    }
    KlxLeafWidgets widgets;
    // The widgets take their record, rectangle and drawing context here, so this must come before
    // the draw calls below.
    widgets.forRecord(record_, rect_, dc_);
    widgets.drawLeafWidget(policy_->GetLeafWidgetRect(record_, rect_));
    widgets.drawLeafShapeWidget(policy_->GetLeafShapeWidgetRect(record_, rect_));
    widgets.drawLeafDirectionWidget(policy_->GetLeafDirectionWidgetRect(record_, rect_));
    widgets.drawSummaryTableWidget(policy_->SummaryTableWidgetRect(record_, rect_));
    StDrawingState state(dc_);
    DrawAdditionalControls();
}

void MapScribe::DrawDogEar() {
    if (record_->Inside()) return;
    KlxDogEar ear;
    ear.setDc(dc_);
    ear.setBounds(DogEarRect());
    ear.setColor(record_->GetColor("Color"));
    ear.setFrameColor(TextColor());
    ear.draw(record_);
}

void MapScribe::DrawHandles() {
    // A locked note shows no resize handles, though DrawControls still goes on to its link and
    // leaf widgets.
    if (record_->IsLocked()) return;
    ResizeHandleScribe scribe(dc_, record_, false);
    for (int handle = policy_->FirstResizeHandle(); handle <= policy_->LastResizeHandle(); ++handle)
        scribe.DrawResizeHandle(handle, policy_->ResizeHandleRect(record_, handle), keyWindow_);
}

void MapScribe::DrawLinkWidget() {
    policy_->DrawLinkWidget(record_, rect_, keyWindow_);
}

// Geometry.

SRect MapScribe::TitleBarRect() const {
    return {};
}

// Though const, this has a side effect: each call overwrites the text rectangle in the record's
// cache. BodyRect calls it as well, so asking for the body rectangle also updates the cache.
SRect MapScribe::TitleRect() const {
    SRect const title = TitleBarRect();
    Cache().SetTextRect(title);
    return title;
}

SRect MapScribe::BodyRect() const {
    SRect body = rect_;
    body.SetTop(TitleRect().Bottom());
    return body;
}

// A square in the top right corner, inside the border. In a rectangle 100 wide and 50 high at the
// origin, with no badge size and a border of 2.5, the side is 16 and the border rounds down to 2,
// giving left 82, top 2, right 98, bottom 18. A note lower than the badge limits the side to its
// own height in whole pixels.
SRect MapScribe::BadgeRect() const {
    double side = record_->GetDouble("BadgeSize");
    if (side == 0) side = 16;
    if (rect_.Height() < side) side = std::floor(rect_.Height());
    double const border = std::floor(record_->ScaledBorder());
    double const right = rect_.Right() - border;
    double const top = rect_.Top() + border;
    return SRect(right - side, top, right, top + side);
}

SRect MapScribe::PrototypeRect() const {
    // This rectangle has no area, which DrawPrototypeTab takes to mean there is no tab.
    if (!selected_) return SRect(-1, -1, -1, -1);
    // The tab hangs below the note, aligned to its right edge. A note 200 wide gets a tab of 132
    // with a prototype and 96 without one; a text size of 12.5 makes it 14 high.
    double const width = record_->GetPrototype() != nullptr ? rect_.Width() * 0.66 : rect_.Width() * 0.5 - 4;
    double const height = std::floor(TextSize()) + 2;
    return SRect(rect_.Right() - width, rect_.Bottom(), rect_.Right(), rect_.Bottom() + height);
}

// Chooses between p, the height the note asks for, s, the height its text needs, and q, a quarter
// of the body. Take Height 4, TitleHeight 1 and scale 10 with a body 40 high: p is 10 and q is 10.
// Map text of 12 makes s 20, more than p but under 3 * q, so the answer is 20. Map text of 24
// makes s 32, too much of the body, so the answer falls back to 10. With TitleHeight 0 the larger
// of s and q is taken.
double MapScribe::TitleBarHeight() const {
    double const height = record_->GetDouble("Height");
    double const t = std::min(record_->GetDouble("TitleHeight"), height);
    double p = scale_ * t;
    double const ownScale = record_->GetDouble("InteriorScale");
    // Zero stands for no interior scale and must not be divided by.
    if (record_->Inside() && ownScale != 0) p /= ownScale;
    double const s = std::min(record_->Look().MapTextSize(TextSize()) + 8, height * record_->Scale());
    double const q = record_->BodyFrame().Height() / 4;
    if (t == 0) return std::max(s, q);
    if (s > p) return s < 3 * q ? s : q;
    return p;
}

// An eighth of the width up to 16: a width of 80 gives 10, and 200 gives 16. Inside a parent, an
// interior scale above 1 reduces it further, while smaller scales leave it alone.
double MapScribe::Radius() const {
    double radius = std::min(16.0, rect_.Width() * 0.125);
    double const ownScale = record_->GetDouble("InteriorScale");
    if (record_->Inside() && ownScale > 1) radius /= ownScale;
    return radius;
}

SRect MapScribe::DogEarRect() const {
    return rect_;
}

// The factors multiply: a child at 0.8, outside the neighbourhood at 0.5, in a parent at 0.5, is
// drawn at 0.2. Adornments skip the neighbourhood factor. The father is read only for a note
// inside one.
double MapScribe::Opacity() const {
    if (record_->Invalid()) return 1;
    double opacity = record_->Opacity();
    if (!record_->Neighborhood() && !record_->IsAdornment()) opacity *= policy_->NeighborhoodOpacity();
    if (record_->Inside()) opacity *= NodeLook(record_->Father()).Opacity();
    return opacity;
}

PColor MapScribe::TextColor() const {
    return policy_->ChooseTextColor(record_->GetNode(), record_->GetColor("Color"));
}

double MapScribe::TextSize() const {
    return policy_->TextSize();
}

// The scale comes from the record's father, not the record itself. Zero is answered as 1, so
// callers may divide by the result.
double MapScribe::InteriorScale(LayoutInfo const* record) const {
    if (record == nullptr || !record->IsValid()) return 1;
    double const scale = NodeFacade(record->Father()).GetDouble("InteriorScale");
    return scale == 0 ? 1 : scale;
}

bool MapScribe::IsPlainShape() const {
    std::string const shape = record_->GetString("Shape");
    return shape.empty() || shape == "rectangle" || shape == "normal";
}

// Parts of the body.

void MapScribe::DoDrawTitle() {
    if (!record_->Inside()) return;
    TitleScribe title(policy_, record_, rect_);
    title.DrawMainTitle();
    title.DrawSubtitle();
}

void MapScribe::DrawPrototypeTab() {
    if (record_->Invalid() || record_->Inside()) return;
    // Only a selected note has a tab: asking first spares every other note a walk of the document.
    SRect const tab = PrototypeRect();
    if (tab.IsEmpty() || !record_->UsingPrototypes()) return;
    record_->GetColor("Color").Fill(dc_, 0.5);
    SContainerShape(tab, tab.Height() / 4).Fill(dc_);
    DrawPrototypeTabTitle(tab);
}

void MapScribe::DrawPrototypeTabTitle(SRect const& tab) {
    double const size = std::floor(TextSize()) - 2;
    // Text sizes below 9 leave the tab blank, as 8.9 rounds down to 8 and loses 2, giving 6.
    if (size < 7) return;
    Node const* prototype = record_->GetPrototype();
    std::string const name = prototype != nullptr ? NodeFacade(prototype).Name() : std::string();
    NodeLook const look(record_->GetNode());
    PColor const colour = NodeLook(record_->Father()).MapBackgroundColor();
    auto const style = look.CreateOutlineStyle(look.NameFont(), size, colour, -1, 0);
    SRect r = tab;
    r.SetRight(r.Right() - 5);
    StDrawingState state(dc_);
    // Clipping keeps a long prototype name from running past the tab.
    r.Clip(dc_);
    r.DrawP(dc_, name, -1, style.get());
}

void MapScribe::DoDrawFill(SRect const& rect) {
    SRect r = rect;
    double const border = std::floor(record_->ScaledBorder());
    r.Inset(border, border);
    std::string const fill = record_->GetString("Fill");
    // The test follows the inset, so it measures what the border leaves: a 10 by 10 rectangle with
    // a border of 3.7 keeps 4 by 4 and is filled, while a border of 4 leaves 2 by 2 and is not.
    if (r.Height() < 4 || r.Width() < 4 || fill.empty() || policy_->GetFills() == nullptr) return;
    StDrawingState state(dc_);
    dc_->Opacity(record_->GetDouble("FillOpacity"));
    policy_->GetFills()->Draw(dc_, fill, r);
}

void MapScribe::DrawItemBody(SRect const& rect, bool noHistogram, double opacity) {
    std::unique_ptr<Shape> shape = Shape::Create(record_->GetShape(), record_->GetNode(), rect);
    shape->NoHistogram(noHistogram);
    shape->Draw(dc_, record_, opacity, policy_->GetFills());
}

void MapScribe::DrawTitleBar(SRect const& rect, double opacity, bool noHistogram) {
    std::unique_ptr<Shape> shape = Shape::Create("", record_->GetNode(), rect);
    shape->NoHistogram(noHistogram);
    shape->Draw(dc_, record_, opacity, policy_->GetFills());
}

bool MapScribe::IsPlot() const {
    KlxPlot const plot(record_->GetString("Pattern"));
    return plot.IsPlot() || plot.IsBar();
}

void MapScribe::DrawPlot() {
    KlxContainerFill fill;
    // The plot gets the body rectangle, so it starts below the title bar.
    fill.forRecord(record_, BodyRect(), dc_);
    fill.setNeighborhoodOpacity(policy_->NeighborhoodOpacity());
    fill.drawPlot();
}

void MapScribe::DrawBadge() {
    StDrawingState state(dc_);
    dc_->Opacity(Opacity());
    std::string const badge = record_->GetString("Badge");
    KlxBadgeScribe scribe(badge, BadgeRect());
    scribe.setColor(TextColor());
    // A dark note changes the badge only when the badge is a single character or is marked
    // monochrome; other badges are drawn the same on light and dark notes.
    bool const dark = record_->GetColor("Color").Luma() < 0.45 &&
                      (UnicodeString(badge).length() == 1 || record_->GetBoolean("BadgeMonochrome"));
    scribe.draw(dc_, record_, dark);
}

void MapScribe::DrawPicture(LayoutInfo const* record, SRect const& rect, double scale, Shape* shape) {
    if (shape != nullptr) shape->Clip(dc_);
    CairoSurfaceOwner const picture = DecodeImageBytes(record->GetPicture());
    if (!picture) return;
    double const width = cairo_image_surface_get_width(picture.get());
    double const height = cairo_image_surface_get_height(picture.get());
    // The picture fills the note's height and keeps its proportions: 400 by 200 in a note 50 high
    // is drawn 100 wide. It starts at the left edge, and the clip below cuts off what passes the
    // right one.
    double const drawnWidth = height > 0 ? rect_.Height() * width / height : rect_.Width();
    SRect const target(rect_.Left(), rect_.Top(), rect_.Left() + drawnWidth, rect_.Bottom());
    StDrawingState state(dc_);
    rect_.Clip(dc_);
    dc_->Opacity(Opacity());
    target.DrawImage(dc_, picture.get());
}

std::unique_ptr<Shape> MapScribe::CreateShape() const {
    std::string name = record_->GetShape();
    // Agent and container outlines replace the shape the note names, with agent tested first as in
    // Create.
    if (record_->IsAgent())
        name = "agent";
    else if (record_->IsContainer())
        name = "container";
    return Shape::Create(name, record_->GetNode(), rect_);
}

std::unique_ptr<SShape> MapScribe::CreateShape(double) const {
    return nullptr;
}

}  // namespace weft
