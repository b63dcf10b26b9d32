/*
 * Supplies the parts of note drawing that differ between plain notes, containers and agents, while
 * the base scribe keeps the common steps. The title bar rectangle drives most of it: the title is
 * clipped to it, the container fill paints it separately, and an agent's badge is placed in it.
 * Containers and agents store that rectangle in the record as the text rectangle whenever it is
 * computed, so these geometry calls have a side effect. Their fill, title and plot are also
 * clipped to an outline built from the current radius.
 */
#include "views/map/drawing/NoteScribes.h"

#include <cmath>

#include "foundation/graphics/DC.h"
#include "foundation/graphics/StDrawingState.h"
#include "views/framework/LayoutInfo.h"
#include "views/map/drawing/KlxContainerFill.h"
#include "views/map/drawing/MapDrawingPolicy.h"
#include "views/map/drawing/SShape.h"
#include "views/map/drawing/Shape.h"

namespace weft {

// Plain notes.

SRect ItemScribe::TitleBarRect() const {
    // The shape decides how much of the note is usable for the title, so text stays off slanted or
    // rounded edges.
    SRect title = CreateShape()->AdjustTitleRect(rect_);
    // The border is cut to a whole number and halved as an integer, so 5.7 gives 2 and 1 gives 0.
    double const inset = static_cast<int>(record_->ScaledBorder()) / 2;
    title.Inset(inset, inset);
    return title;
}

void ItemScribe::DrawBody() {
    DrawItemBody(rect_, false, Opacity());
    DrawShine();
}

void ItemScribe::DrawTitle() {
    StDrawingState state(dc_);
    TitleBarRect().Clip(dc_);
    DoDrawTitle();
}

// Containers.

SRect ContainerScribe::TitleBarRect() const {
    SRect title(rect_.Left(), rect_.Top(), rect_.Right(), rect_.Top() + TitleBarHeight());
    // Each side moves in by half the border less 1: a border of 4 gives 1, while one below 2
    // widens the bar slightly.
    title.Inset(record_->ScaledBorder() * 0.5 - 1, 0);
    Cache().SetTextRect(title);
    return title;
}

// Moves the tab left by the corner radius, but not past the frame's own left corner. With radius
// 10 and frame left 0, a tab from 100 to 150 becomes 90 to 140. An empty tab stays as it is.
SRect ContainerScribe::PrototypeRect() const {
    SRect tab = MapScribe::PrototypeRect();
    if (tab.IsEmpty()) return tab;
    double const radius = Radius();
    double const left = std::max(tab.Left() - radius, frame_.Left() + radius);
    tab.Set(left, tab.Top(), tab.Right() - radius, tab.Bottom());
    return tab;
}

// Containers use the whole title bar for this; agents go back to the base rectangle.
SRect ContainerScribe::DogEarRect() const {
    return TitleBarRect();
}

std::unique_ptr<SShape> ContainerScribe::CreateShape(double radius) const {
    return std::make_unique<SContainerShape>(rect_, radius);
}

void ContainerScribe::DrawBody() {
    dc_->Opacity(Opacity());
    std::unique_ptr<SShape> outline = CreateShape(Radius());
    DrawFill(*outline, rect_);
}

void ContainerScribe::DrawFill(SShape const& outline, SRect const& rect) {
    KlxContainerFill fill;
    fill.forRecord(record_, rect, dc_);
    fill.setNeighborhoodOpacity(policy_->NeighborhoodOpacity());
    {
        // The outline clip covers just the interior fill. It ends before the title bar is painted,
        // which receives the outline as an argument instead.
        StDrawingState clip(dc_);
        outline.Clip(dc_);
        fill.fill();
    }
    fill.fillTitleBar(TitleBarRect(), outline);
}

void ContainerScribe::DrawTitle() {
    dc_->Opacity(Opacity());
    SRect const bar = TitleBarRect();
    if (bar.IsEmpty()) return;
    StDrawingState state(dc_);
    bar.Clip(dc_);
    // The bar is a plain rectangle, so the outline clip is what cuts its fill at the rounded
    // corners.
    CreateShape(Radius())->Clip(dc_);
    DrawTitleBar(bar, Opacity(), true);
    DoDrawFill(bar);
    DoDrawTitle();
}

void ContainerScribe::DoPlot() {
    // The clip is not undone here; it lasts until the caller's saved state ends.
    CreateShape(Radius())->Clip(dc_);
    DrawPlot();
}

// Agents.

SRect AgentScribe::TitleBarRect() const {
    SRect title(rect_.Left(), rect_.Bottom() - TitleBarHeight(), rect_.Right(), rect_.Bottom());
    double const inset = static_cast<int>(record_->ScaledBorder()) / 2;
    title.Inset(inset, 0);
    Cache().SetTextRect(title);
    return title;
}

// Unlike TitleBarRect this spans the full width without the border inset. Both write the record's
// text rectangle, so the later call decides its value.
SRect AgentScribe::TitleRect() const {
    SRect const title(rect_.Left(), rect_.Bottom() - TitleBarHeight(), rect_.Right(), rect_.Bottom());
    Cache().SetTextRect(title);
    return title;
}

// The body ends where the title begins. Asking for it goes through TitleRect and so also rewrites
// the stored text rectangle.
SRect AgentScribe::BodyRect() const {
    SRect body = rect_;
    body.SetBottom(TitleRect().Top());
    return body;
}

SRect AgentScribe::BadgeRect() const {
    SRect const bar = TitleBarRect();
    // A bar lower than 16 has no room for the badge, so the rectangle collapses to an empty one at
    // its top right corner.
    double const side = bar.Height() < 16 ? 0 : 16;
    return SRect(bar.Right() - side, bar.Top(), bar.Right(), bar.Top() + side);
}

std::unique_ptr<SShape> AgentScribe::CreateShape(double radius) const {
    return std::make_unique<SAgentShape>(rect_, radius);
}

void AgentScribe::DrawTitle() {
    SRect const bar = TitleBarRect();
    StDrawingState state(dc_);
    bar.Clip(dc_);
    CreateShape(Radius())->Clip(dc_);
    DrawTitleBar(bar, Opacity(), true);
    DoDrawFill(bar);
    DoDrawTitle();
}

}  // namespace weft
