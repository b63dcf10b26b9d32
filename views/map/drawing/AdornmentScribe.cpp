/*
 * Paints an adornment from the attributes of its record, read afresh at each draw. DrawBody takes
 * one of two paths, a plain rectangle with a sunken edge or a shape that draws itself, and then
 * lays the grid over the result. Both paths take their strength from AdornmentOpacity, while the
 * border and the edge shadows use the scribe's full Opacity. The switches ask the policy for their
 * rectangles, and an empty one means the switch is not drawn.
 */
#include "views/map/drawing/AdornmentScribe.h"

#include <algorithm>
#include <memory>

#include "foundation/graphics/DC.h"
#include "foundation/graphics/SLine.h"
#include "foundation/graphics/PNGImage.h"
#include "foundation/graphics/StDrawingState.h"
#include "model/expressions/ArgList.h"
#include "model/nodes/NodeLook.h"
#include "views/framework/LayoutInfo.h"
#include "views/map/drawing/MapDrawingPolicy.h"
#include "views/map/drawing/Shape.h"

namespace weft {

namespace {

// The switches' images, made together per pair on first use and kept for the program's life.
struct SwitchImages {
    PNGImage on;
    PNGImage off;
};

SwitchImages& LockImages() {
    static SwitchImages images{PNGImage("locked.png"), PNGImage("unlocked.png")};
    return images;
}

SwitchImages& StickyImages() {
    static SwitchImages images{PNGImage("sticky.png"), PNGImage("unsticky.png")};
    return images;
}

// Fills a closed polygon with the DC's current settings, so a shadow set beforehand is cast by it.
// After cairo_new_path the first cairo_line_to acts as a move, so the first point needs no special
// case.
void Polygon(DC* dc, std::initializer_list<SPoint> points) {
    cairo_t* cg = dc->GetCG();
    if (cg == nullptr) return;
    cairo_new_path(cg);
    for (SPoint const& p : points) cairo_line_to(cg, p.x, p.y);
    cairo_close_path(cg);
    dc->FillPath();
}

}  // namespace

SRect AdornmentScribe::TitleBarRect() const {
    SRect title = CreateShape()->AdjustTitleRect(rect_);
    // Leaves out the top 10 units of the shape's title area; DrawTitle clips to this rectangle, so
    // nothing of the title shows there.
    title.SetTop(title.Top() + 10);
    return title;
}

SRect AdornmentScribe::BadgeRect() const {
    // The size is tested on frame_ but the badge is placed by rect_. With a right edge of 200 and
    // a top of 10 it spans 166 to 198 across and 12 to 44 down.
    if (frame_.Width() < 40 || frame_.Height() < 40) return SRect(-1, -1, -1, -1);
    return SRect(rect_.Right() - 34, rect_.Top() + 2, rect_.Right() - 2, rect_.Top() + 34);
}

double AdornmentScribe::AdornmentOpacity() const {
    double opacity = Opacity();
    // The condition is read as (has a picture or is inside) before the choice: from an opacity of
    // 0.8, such an adornment gets 0.2 and any other 0.3. Opaque adornments keep the 0.8.
    if (!record_->OpaqueAdornments())
        opacity *= !record_->GetPicture().empty() || record_->Inside() ? 0.25 : 0.375;
    return opacity;
}

PColor AdornmentScribe::BorderColor() const {
    PColor colour = MapScribe::BorderColor();
    // Replaces whatever alpha the base class gave, and starts from Opacity rather than
    // AdornmentOpacity, so the border stays stronger than a reduced body.
    colour.SetAlpha(Opacity() * 0.75);
    return colour;
}

// The pointer leads into the shared static pair, so callers must not delete it.
PNGImage* AdornmentScribe::GetLockImage() const {
    return record_->IsLocked() ? &LockImages().on : &LockImages().off;
}

PNGImage* AdornmentScribe::GetStickyImage() const {
    return record_->IsSticky() ? &StickyImages().on : &StickyImages().off;
}

PColor AdornmentScribe::GridColor() const {
    return record_->Look().GridColor();
}

std::string AdornmentScribe::GridLabel(int index) const {
    std::string const labels = record_->GetString("GridLabels");
    if (labels.empty()) return {};
    ArgList const list(labels, ';', true);
    // The lower bound is checked before the cast, since a negative index would turn into a huge
    // unsigned one.
    return index >= 0 && static_cast<std::size_t>(index) < list.size() ? list.at(index) : std::string();
}

// Body.

void AdornmentScribe::DrawBody() {
    if (record_->Invalid()) return;
    {
        StDrawingState state(dc_);
        // A rectangular adornment is painted plain, with its sunken edge; any other shape
        // draws itself.
        if (IsPlainShape()) {
            DrawNormalBody();
        } else {
            std::unique_ptr<Shape> shape = CreateShape();
            DrawShapeBody(shape.get());
            DrawShine();
        }
    }
    // The body's own state has ended with the block above, and the grid comes last so that its
    // lines and labels lie over the colour and picture.
    StDrawingState state(dc_);
    DrawGrid();
}

void AdornmentScribe::DrawShapeBody(Shape* shape) {
    if (record_->Invalid()) return;
    shape->Draw(dc_, record_, AdornmentOpacity(), policy_->GetFills());
    DrawPicture(record_, rect_, scale_, shape);
}

void AdornmentScribe::DrawNormalBody() {
    StDrawingState state(dc_);
    // A transparent colour leaves out the pattern and the fill together, and DrawInteriorShadow
    // makes the same test; a picture is still drawn.
    if (!record_->IsTransparent("Color")) {
        double const opacity = AdornmentOpacity();
        PColor colour = record_->GetColor("Color");
        PColor colour2 = record_->GetColor("Color2");
        colour.SetAlpha(opacity);
        colour2.SetAlpha(opacity);
        rect_.PaintTransparent(dc_, record_->GetString("Pattern"), colour, colour2);
        DoDrawFill(rect_);
    }
    // Comes before the picture, which therefore lies over the sunken edge where the two meet.
    DrawInteriorShadow();
    if (!record_->IsDivider()) DrawPicture(record_, rect_, scale_, nullptr);
}

void AdornmentScribe::DrawInteriorShadow() {
    if (!record_->GetBoolean("Shadow") || record_->IsTransparent("Color")) return;
    double const k = scale_ / 32;
    // Inside, the shadow is divided by the interior scale, but a scale below 1 counts as 1 and so
    // cannot enlarge it.
    double const m = record_->Inside() ? std::max(1.0, InteriorScale(record_)) : 1;
    double const distance = record_->GetDouble("ShadowDistance") * k / m;
    double const blur = record_->GetDouble("ShadowBlur") * k / m;
    double const h = distance * 0.5;
    // A ShadowDistance of 8 at scale 32 gives h = 4; at scale 4 it gives 0.5, and the edge is left
    // out as too fine.
    if (h < 1) return;
    StDrawingState state(dc_);
    // The polygons below lie wholly outside the rectangle, so this clip hides them and lets
    // through just the shadows they cast inwards.
    rect_.Clip(dc_);
    double const L = rect_.Left(), T = rect_.Top(), R = rect_.Right(), B = rect_.Bottom();
    {
        StDrawingState band(dc_);
        // The dark shadow comes from a band along the top and left, the white one further down
        // from a band along the right and bottom; together they make the surface look sunken.
        dc_->Shadow(h, -h, blur * 0.5, PColor::Black(), Opacity());
        Polygon(dc_,
                {{L, T}, {R + 20, T}, {R + 20, T - 20}, {L - 20, T - 20}, {L - 20, B + 20}, {L, B + 20}});
    }
    dc_->Shadow(-h, h, blur * 0.5, PColor::White(), Opacity());
    Polygon(dc_, {{R, T - 20}, {R, B}, {L - 20, B}, {L - 20, B + 20}, {R + 20, B + 20}, {R + 20, T - 20}});
}

// Grid.

void AdornmentScribe::DrawGrid() {
    StDrawingState state(dc_);
    GridColor().Stroke(dc_);
    int const rows = static_cast<int>(record_->GetLong("GridRows"));
    int const cols = static_cast<int>(record_->GetLong("GridColumns"));
    // One cell or none is no grid, so it gets neither lines nor a label.
    if (rows <= 1 && cols <= 1) return;
    DrawGridColumns(cols);
    DrawGridRows(rows);
    for (int i = 0; i < std::max(rows, 1); ++i)
        for (int j = 0; j < cols; ++j) DrawGridLabel(i, j);
}

void AdornmentScribe::DrawGridColumns(int n) {
    if (n < 2) return;
    // Draws just the inner lines: 3 columns over a width of 300 put them at 100 and 200 from the
    // left.
    for (int k = 1; k < n; ++k) {
        double const x = rect_.Left() + rect_.Width() / n * k;
        SLine::Draw(dc_, x, rect_.Top(), x, rect_.Bottom());
    }
}

void AdornmentScribe::DrawGridRows(int n) {
    if (n < 2) return;
    for (int k = 1; k < n; ++k) {
        double const y = rect_.Top() + rect_.Height() / n * k;
        SLine::Draw(dc_, rect_.Left(), y, rect_.Right(), y);
    }
}

void AdornmentScribe::DrawGridLabel(int row, int column) {
    int const rows = static_cast<int>(record_->GetLong("GridRows"));
    int const cols = static_cast<int>(record_->GetLong("GridColumns"));
    if (rows <= 1 && cols <= 1) return;
    // Cells count row by row from 0: with 3 columns, row 1 and column 2 give index 5, the sixth
    // label.
    std::string const label = GridLabel(column + cols * row);
    if (label.empty()) return;
    double const w = cols == 0 ? rect_.Width() : rect_.Width() / cols;
    // A row count of 0 stands for one row of full height, which also avoids dividing by zero.
    double const h = rows == 0 ? rect_.Height() : rect_.Height() / rows;
    double const left = rect_.Left() + column * w;
    double const top = rect_.Top() + row * h;
    record_->Look().DrawGridLabel(dc_, SRect(left, top, left + w, top + h), label, record_->Scale());
}

// Controls and title.

void AdornmentScribe::DrawTitle() {
    StDrawingState state(dc_);
    TitleBarRect().Clip(dc_);
    DoDrawTitle();
}

void AdornmentScribe::DrawAdditionalControls() {
    DrawLock();
    DrawSticky();
    DrawGridWidget();
}

void AdornmentScribe::DrawLock() {
    SRect const rect = policy_->GetLockWidgetRect(record_, rect_);
    if (!rect.IsEmpty()) GetLockImage()->Draw(dc_, rect);
}

void AdornmentScribe::DrawSticky() {
    SRect const rect = policy_->GetStickyWidgetRect(record_, rect_);
    if (!rect.IsEmpty()) GetStickyImage()->Draw(dc_, rect);
}

void AdornmentScribe::DrawGridWidget() {
    SRect r = policy_->GetGridWidgetRect(record_, rect_);
    if (r.IsEmpty()) return;
    StDrawingState state(dc_);
    PColor::Gray(4).Stroke(dc_);
    r.Inset(2, 2);
    r.Frame(dc_);
    SLine::Draw(dc_, r.MidTop().x, r.Top(), r.MidBottom().x, r.Bottom());
    for (double f : {1.0 / 3, 2.0 / 3})
        SLine::Draw(dc_, r.Left(), r.Top() + r.Height() * f, r.Right(), r.Top() + r.Height() * f);
}

}  // namespace weft
