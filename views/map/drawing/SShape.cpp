/*
 * Builds the outlines of shapes as Cairo paths. A shape's Path puts its outline on the context;
 * Clip, Frame, Fill and HitBy call Path first and then use what it left. Several Path methods work
 * in units taken from the rectangle's size: they translate and scale inside a SavedTransform,
 * which ends before the outline is stroked, so the pen is not stretched with the shape. Create
 * maps names to shapes.
 */
#include "views/map/drawing/SShape.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <initializer_list>

#include "foundation/graphics/DC.h"
#include "foundation/graphics/StDrawingState.h"
#include "views/map/drawing/TangentArc.h"

namespace weft {
namespace {

// Keeps a construction's translation and scale to itself; the path keeps the points made.
class SavedTransform {
public:
    explicit SavedTransform(cairo_t* cg) : cg_(cg) { cairo_save(cg_); }
    ~SavedTransform() { cairo_restore(cg_); }
    SavedTransform(SavedTransform const&) = delete;
    SavedTransform& operator=(SavedTransform const&) = delete;

private:
    cairo_t* cg_;
};

// A scale of 0 (or one that is not a number) would leave the Cairo context unusable for good,
// so constructions on such a rectangle add nothing.
bool CanScale(double sx, double sy) {
    return std::isfinite(sx) && std::isfinite(sy) && sx != 0 && sy != 0;
}

// The move opens a subpath of its own and leaves an earlier path in place, so a caller that wants
// this polygon alone calls cairo_new_path first.
void Polygon(cairo_t* cg, std::initializer_list<SPoint> points) {
    bool first = true;
    for (SPoint const& p : points) {
        if (first)
            cairo_move_to(cg, p.x, p.y);
        else
            cairo_line_to(cg, p.x, p.y);
        first = false;
    }
    cairo_close_path(cg);
}

void AddRectangle(cairo_t* cg, SRect const& r) {
    cairo_new_path(cg);
    cairo_rectangle(cg, r.Left(), r.Top(), r.Width(), r.Height());
}

// Half of the height rounded (halves away from zero), at most W - 5, as whole numbers.
int TagDepth(SRect const& r) {
    int depth = static_cast<int>(std::round(r.Height() / 2));
    // The limit keeps 5 units of the width free of the point: 40 high and 18 wide gives 13, not
    // 20.
    if (depth > r.Width() - 5) depth = static_cast<int>(r.Width() - 5);
    return depth;
}

// One puff of the cloud: half an ellipse about the centre, counter-clockwise in angle.
void Puff(cairo_t* cg, double cx, double cy, double rx, double ry, double from, double to) {
    if (!CanScale(rx, ry)) return;
    SavedTransform const saved(cg);
    cairo_translate(cg, cx, cy);
    cairo_scale(cg, rx, ry);
    // cairo_arc adds full turns to an end angle below the start, so 3π/4 to -π/4 runs on to 7π/4,
    // half a turn. It also draws a line from the current point to its start, which joins a puff to
    // the one before.
    cairo_arc(cg, 0, 0, 1, from, to);
}

// A rectangle with the corners of one end rounded by the radius, at most half the height. The
// corners are drawn in units of that radius, y upwards from the bottom-left corner, between a
// start in the middle of the right side and the close; a plain rectangle without a radius.
template <typename Corners>
void RoundedAtOneEnd(cairo_t* cg, SRect const& rect, double radius, Corners corners) {
    // At 60 by 40 and radius 10 the box is 6 by 4 units; at 60 by 12 the radius falls to 6 and the
    // box is 10 by 2.
    double const r = std::min(rect.Height() / 2, radius);
    if (r == 0 || !CanScale(r, r)) {
        AddRectangle(cg, rect);
        return;
    }
    double const w = rect.Width() / r, h = rect.Height() / r;
    SavedTransform const saved(cg);
    cairo_new_path(cg);
    cairo_translate(cg, rect.Left(), rect.Bottom());
    cairo_scale(cg, r, -r);
    cairo_move_to(cg, w, h / 2);
    corners(w, h);
    cairo_close_path(cg);
}

}  // namespace

// Names are matched exactly, case included. An empty name gives a rectangle, but an unknown one
// gives null, which the caller must test for.
std::unique_ptr<SShape> SShape::Create(std::string const& name, SRect const& rect) {
    if (name == "rectangle" || name == "normal" || name.empty())
        return std::make_unique<SRectangleShape>(rect);
    if (name == "tag" || name == "left tag") return std::make_unique<SLeftTagShape>(rect);
    if (name == "right tag") return std::make_unique<SRightTagShape>(rect);
    if (name == "down tag") return std::make_unique<SDownTagShape>(rect);
    if (name == "oval") return std::make_unique<SOvalShape>(rect);
    if (name == "lozenge") return std::make_unique<SLozengeShape>(rect);
    if (name == "diamond") return std::make_unique<SDiamondShape>(rect);
    if (name == "hex") return std::make_unique<SBiTagShape>(rect);
    if (name == "cloud") return std::make_unique<SCloudShape>(rect);
    if (name == "bubble") return std::make_unique<SBubbleShape>(rect, false);
    if (name == "agent") return std::make_unique<SAgentShape>(rect, 10);
    if (name == "container") return std::make_unique<SContainerShape>(rect, 10);
    return nullptr;
}

void SShape::Clip(DC* dc) const {
    Path(dc);
    dc->ClipPath();
}

void SShape::Frame(DC* dc) const {
    Path(dc);
    dc->StrokePath();
}

void SShape::Fill(DC* dc) const {
    Path(dc);
    dc->FillPath();
}

// Tests the outline under the even-odd rule, so a place it encloses twice counts as outside. The
// point is in the same coordinates as the rectangle.
bool SShape::HitBy(DC* dc, SPoint const& point) const {
    cairo_t* cg = dc->GetCG();
    if (cg == nullptr) return false;
    StDrawingState const saved(dc);
    Path(dc);
    cairo_set_fill_rule(cg, CAIRO_FILL_RULE_EVEN_ODD);
    bool const hit = cairo_in_fill(cg, point.x, point.y) != 0;
    // Drops the tested outline, so later drawing on this context does not pick it up.
    cairo_new_path(cg);
    return hit;
}

// cairo_in_fill works from the path alone and ignores the surface's size and the clip, so a
// surface of 1 by 1 is enough for a larger shape. Nothing is drawn on it.
bool SShape::HitBy(SPoint const& point) const {
    CairoSurfaceOwner const surface(cairo_image_surface_create(CAIRO_FORMAT_A8, 1, 1), cairo_surface_destroy);
    CairoContextOwner const cg(cairo_create(surface.get()), cairo_destroy);
    QuartzDC dc(cg.get());
    return HitBy(&dc, point);
}

void SRectangleShape::Path(DC* dc) const {
    if (cairo_t* cg = dc->GetCG()) AddRectangle(cg, rect);
}

void SOvalShape::Path(DC* dc) const {
    cairo_t* cg = dc->GetCG();
    if (cg == nullptr) return;
    cairo_new_path(cg);
    // The path is already empty here, so a rectangle without width or height gives no outline and
    // no hit.
    if (!CanScale(rect.Width() / 2, rect.Height() / 2)) return;
    SavedTransform const saved(cg);
    cairo_translate(cg, rect.Center().x, rect.Center().y);
    cairo_scale(cg, rect.Width() / 2, rect.Height() / 2);
    cairo_arc_negative(cg, 0, 0, 1, 0, -2 * M_PI);
    cairo_close_path(cg);
}

void STriangleShape::Path(DC* dc) const {
    cairo_t* cg = dc->GetCG();
    if (cg == nullptr) return;
    double const L = rect.Left(), T = rect.Top(), R = rect.Right(), B = rect.Bottom(), Cy = rect.Center().y;
    if (apexRight)
        Polygon(cg, {{L, B}, {R, Cy}, {L, T}});
    else
        Polygon(cg, {{R, B}, {L, Cy}, {R, T}});
}

void SVerticalTriangleShape::Path(DC* dc) const {
    cairo_t* cg = dc->GetCG();
    if (cg == nullptr) return;
    double const L = rect.Left(), T = rect.Top(), R = rect.Right(), B = rect.Bottom(), Cx = rect.Center().x;
    if (apexUp)
        Polygon(cg, {{L, B}, {Cx, T}, {R, B}});
    else
        Polygon(cg, {{L, T}, {Cx, B}, {R, T}});
}

// Path uses the same TagDepth, so the depth reported is the depth drawn.
int SLeftTagShape::Depth(SRect const& rect) {
    return TagDepth(rect);
}

void SLeftTagShape::Path(DC* dc) const {
    cairo_t* cg = dc->GetCG();
    if (cg == nullptr) return;
    double const L = rect.Left(), T = rect.Top(), R = rect.Right(), B = rect.Bottom();
    double const x = L + TagDepth(rect);
    double const m = T + std::round(rect.Height() / 2);
    cairo_new_path(cg);
    Polygon(cg, {{x, T}, {R, T}, {R, B}, {x, B}, {L, m}, {x, T}});
}

void SRightTagShape::Path(DC* dc) const {
    cairo_t* cg = dc->GetCG();
    if (cg == nullptr) return;
    double const L = rect.Left(), T = rect.Top(), R = rect.Right(), B = rect.Bottom();
    double const x = R - TagDepth(rect);
    double const m = T + std::round(rect.Height() / 2);
    cairo_new_path(cg);
    Polygon(cg, {{L, T}, {x, T}, {R, m}, {x, B}, {L, B}, {L, T}});
}

void SDownTagShape::Path(DC* dc) const {
    cairo_t* cg = dc->GetCG();
    if (cg == nullptr) return;
    double const L = rect.Left(), T = rect.Top(), R = rect.Right(), B = rect.Bottom();
    // The point is a quarter of the height deep and twice that wide, so its sides slope at 45
    // degrees: 40 high gives a body of 30 and a point 10 deep and 20 wide.
    double const t = rect.Height() / 4;
    double const y = T + 0.75 * rect.Height();
    double const mx = rect.Center().x;
    cairo_new_path(cg);
    Polygon(cg, {{L, T}, {R, T}, {R, y}, {mx + t, y}, {mx, B}, {mx - t, y}, {L, y}});
}

void SUpTagShape::Path(DC* dc) const {
    cairo_t* cg = dc->GetCG();
    if (cg == nullptr) return;
    double const L = rect.Left(), T = rect.Top(), R = rect.Right(), B = rect.Bottom();
    // The same proportions as the down tag, turned over: the body starts a quarter of the way
    // down.
    double const t = rect.Height() / 4;
    double const y = T + t;
    double const mx = rect.Center().x;
    cairo_new_path(cg);
    Polygon(cg, {{L, y}, {mx - t, y}, {mx, T}, {mx + t, y}, {R, y}, {R, B}, {L, B}});
}

void SArrowShape::Path(DC* dc) const {
    cairo_t* cg = dc->GetCG();
    if (cg == nullptr) return;
    double const L = rect.Left(), T = rect.Top(), R = rect.Right(), B = rect.Bottom();
    double const W = rect.Width(), H = rect.Height();
    // base sets the shaft and tip the barbs. At 200 by 100 with both at 1, s is 30, which leaves a
    // shaft 40 high; head is 50 and shift 12.5, so the barbs reach 12.5 behind the neck. A
    // negative tip moves them forward.
    double const s = (0.2 * base + 0.1) * H;
    double const head = std::min(0.75 * W, 0.5 * H);
    double const shift = tip * head * 0.25;
    cairo_new_path(cg);
    if (pointsRight) {
        double const ax = R - head, ay = T + H / 2, xb = R - head - shift;
        Polygon(cg,
                {{L, T + s}, {ax, T + s}, {xb, T}, {R, ay}, {xb, B}, {ax, B - s}, {L, B - s}, {L, T + s}});
    } else {
        double const ax = L + head, ay = T + H / 2, xb = L + head + shift;
        Polygon(cg, {{xb, T}, {ax, T + s}, {R, T + s}, {R, B - s}, {ax, B - s}, {xb, B}, {L, ay}, {xb, T}});
    }
}

void SDiamondShape::Path(DC* dc) const {
    cairo_t* cg = dc->GetCG();
    if (cg == nullptr) return;
    SPoint const c = rect.Center();
    cairo_new_path(cg);
    Polygon(cg, {{c.x, rect.Top()},
                 {rect.Right(), c.y},
                 {c.x, rect.Bottom()},
                 {rect.Left(), c.y},
                 {c.x, rect.Top()}});
}

void SLozengeShape::Path(DC* dc) const {
    cairo_t* cg = dc->GetCG();
    if (cg == nullptr) return;
    cairo_new_path(cg);
    // The unit is half the shorter side, so corners of radius 1 take up that whole side: 100 by 40
    // gives a unit of 20 and a box of 5 by 2. The floor of 0.01 keeps the scale above zero for an
    // empty rectangle.
    double const u = std::min(std::max(0.01, rect.Width() / 2), std::max(0.01, rect.Height() / 2));
    if (!CanScale(u, u) || !std::isfinite(rect.Left()) || !std::isfinite(rect.Top())) return;
    double const w = rect.Width() / u, h = rect.Height() / u;
    SavedTransform const saved(cg);
    cairo_translate(cg, rect.Left(), rect.Top());
    cairo_scale(cg, u, u);
    cairo_move_to(cg, w, h / 2);
    AddArcToPoint(cg, w, h, w / 2, h, 1);
    AddArcToPoint(cg, 0, h, 0, h / 2, 1);
    AddArcToPoint(cg, 0, 0, w / 2, 0, 1);
    AddArcToPoint(cg, w, 0, w, h / 2, 1);
    cairo_close_path(cg);
}

void SBiTagShape::Path(DC* dc) const {
    cairo_t* cg = dc->GetCG();
    if (cg == nullptr) return;
    cairo_new_path(cg);
    double const u = std::max(0.1, std::min(rect.Width() / 2, rect.Height() / 2));
    if (!CanScale(u, u) || !std::isfinite(rect.Left()) || !std::isfinite(rect.Top())) return;
    double const w = rect.Width() / u, h = rect.Height() / u;
    SavedTransform const saved(cg);
    cairo_translate(cg, rect.Left(), rect.Top());
    cairo_scale(cg, u, u);
    // The points go at the ends of the longer direction. At 100 by 40 the box is 5 by 2 units,
    // with flat edges from 1 to 4. A square is 2 by 2 and takes the second branch, where the flat
    // sides shrink to nothing and leave a diamond.
    if (w > h)
        Polygon(cg, {{0, h / 2}, {1, 0}, {w - 1, 0}, {w, h / 2}, {w - 1, h}, {1, h}, {0, h / 2}});
    else
        Polygon(cg, {{0, 1}, {w / 2, 0}, {w, 1}, {w, h - 1}, {w / 2, h}, {0, h - 1}, {0, 1}});
}

void SCloudShape::Path(DC* dc) const {
    cairo_t* cg = dc->GetCG();
    if (cg == nullptr) return;
    double const L = rect.Left(), T = rect.Top(), W = rect.Width(), H = rect.Height();
    // The factor of the large puffs is 0.666, a little under two thirds.
    double const largeW = 0.666 * W, largeH = 0.666 * H;
    double const smallW = 0.5 * W, smallH = 0.5 * H;
    double const largeX = L + largeW / 2, largeY = T + largeH / 2;
    double const smallX = L + smallW / 2, smallY = T + smallH / 2;
    cairo_new_path(cg);
    // The order goes round the cloud: top left, top right, bottom right, bottom left. A puff ends
    // close to where the next starts, so the joining lines stay short: on a width of 100 the first
    // ends at x 56.9 and the second starts at 57.3.
    Puff(cg, largeX, largeY, largeW / 2, largeH / 2, 3 * M_PI / 4, -M_PI / 4);
    Puff(cg, smallX + W / 2, smallY, smallW / 2, smallH / 2, 5 * M_PI / 4, M_PI / 4);
    Puff(cg, largeX + W / 3, largeY + H / 3, largeW / 2, largeH / 2, -M_PI / 4, 3 * M_PI / 4);
    Puff(cg, smallX, smallY + H / 2, smallW / 2, smallH / 2, M_PI / 4, 5 * M_PI / 4);
    cairo_close_path(cg);
}

void SBubbleShape::Path(DC* dc) const {
    cairo_t* cg = dc->GetCG();
    if (cg == nullptr) return;
    cairo_new_path(cg);
    double const H = static_cast<float>(rect.Height());
    double const sx = (mirrored ? -1 : 1) * rect.Width() / 2;
    double const sy = 0.4 * H;
    if (!CanScale(sx, sy)) return;
    SavedTransform const saved(cg);
    cairo_translate(cg, rect.Center().x, rect.Top() + 0.4 * H);
    cairo_scale(cg, sx, sy);
    cairo_new_path(cg);
    // The angles lie 0.17 to either side of straight down (π/2), and the smaller end angle runs on
    // by a full turn, so the ellipse is open only at the bottom. The tail's tip, 0.4 units below
    // the arc's end, comes to about 0.95 of the height.
    cairo_arc(cg, 0, 0, 1, 1.7407963267948965, 1.4007963267948966);
    double x = 0, y = 0;
    cairo_get_current_point(cg, &x, &y);
    cairo_line_to(cg, -0.3, y + 0.4);
    cairo_close_path(cg);
}

void SLeafShape::Path(DC* dc) const {
    cairo_t* cg = dc->GetCG();
    if (cg == nullptr) return;
    cairo_new_path(cg);
    double const sx = (mirrored ? -1 : 1) * rect.Width() / 2;
    double const sy = rect.Height() / 2;
    if (!CanScale(sx, sy)) return;
    double const a = base, b = tip, c = bend;
    // In a box from -1 to 1, the outline touches top and bottom at x = d, and g is halfway between
    // the stem at -1 and d: base 0.8 gives d = -0.2 and g = -0.6. The tip is at (1, c), so bend
    // raises or lowers it.
    double const g = a / 2 - 1, d = a - 1, k = d + b;
    SavedTransform const saved(cg);
    cairo_translate(cg, rect.Center().x, rect.Center().y);
    cairo_scale(cg, sx, sy);
    cairo_move_to(cg, -1, 0);
    cairo_curve_to(cg, g, -0.5, g, -1, d, -1);
    cairo_curve_to(cg, k, -0.95, b, 0, 1, c);
    cairo_curve_to(cg, b, 0, k, 1, d, 1);
    cairo_curve_to(cg, g, 1, g, 0.5, -1, 0);
    cairo_close_path(cg);
}

void SLotusShape::Path(DC* dc) const {
    cairo_t* cg = dc->GetCG();
    if (cg == nullptr) return;
    cairo_new_path(cg);
    double const hw = rect.Width() / 2, hh = rect.Height() / 2;
    double const g = hh / 5, o = (base + 1) / 2 * hw, b = tip, c = bend;
    // Moves the stem's end with bend and keeps it within the height: 100 high gives hh 50 and g
    // 10, so bend 1 gives 40 and an end that runs from 30 to 50, the bottom edge.
    double const stem = c * (hh - g);
    SavedTransform const saved(cg);
    cairo_translate(cg, rect.Center().x, rect.Center().y);
    // The sizes are in the points and the scale is 1 or -1, so an empty rectangle needs no
    // CanScale test.
    cairo_scale(cg, mirrored ? -1 : 1, 1);
    cairo_move_to(cg, g - hw, stem - g);
    cairo_curve_to(cg, 0.2 * hw, -0.05 * hh, 0, -(1 - b) * hh, hw, -hh);
    cairo_curve_to(cg, b * hw, -b * hh, o, 0, base * hw, 0);
    cairo_curve_to(cg, o, 0, b * hw, b * hh, hw, hh);
    cairo_curve_to(cg, 0, (1 - b) * hh, 0.2 * hw, 0.05 * hh, g - hw, stem + g);
    cairo_curve_to(cg, -hw, c * hh, -hw, c * hh, g - hw, stem - g);
    cairo_close_path(cg);
}

void SBannerShape::Path(DC* dc) const {
    cairo_t* cg = dc->GetCG();
    if (cg == nullptr) return;
    cairo_new_path(cg);
    double const hw = rect.Width() / 2, hh = rect.Height() / 2;
    // cc shifts the two points at v one way and the two at -v the other, by an eighth of hw for
    // bend 1. tip 1 puts them at the full half height, tip 0 at half of it.
    double const ah = base / 2, cc = bend / 8, v = (tip / 2 + 0.5) * hh;
    SavedTransform const saved(cg);
    cairo_translate(cg, rect.Center().x, rect.Center().y);
    cairo_scale(cg, 1, mirrored ? -1 : 1);
    cairo_move_to(cg, -hw, 0);
    cairo_curve_to(cg, -hw, hh, -hw, hh, (cc - ah) * hw, v);
    cairo_curve_to(cg, 0, hh, 0, hh, (ah + cc) * hw, v);
    cairo_curve_to(cg, hw, hh, hw, hh, hw, 0);
    cairo_curve_to(cg, hw, -hh, hw, -hh, (ah - cc) * hw, -v);
    cairo_curve_to(cg, 0, -hh, 0, -hh, (-cc - ah) * hw, -v);
    cairo_curve_to(cg, -hw, -hh, -hw, -hh, -hw, 0);
    cairo_close_path(cg);
}

void SAgentShape::Path(DC* dc) const {
    cairo_t* cg = dc->GetCG();
    if (cg == nullptr) return;
    // y runs upwards here, so h is the top edge: the arcs round the top corners and the bottom
    // ones stay square.
    RoundedAtOneEnd(cg, rect, radius, [cg](double w, double h) {
        AddArcToPoint(cg, w, h, w / 2, h, 1);
        AddArcToPoint(cg, 0, h, 0, h / 2, 1);
        cairo_line_to(cg, 0, 0);
        cairo_line_to(cg, w, 0);
    });
}

void SContainerShape::Path(DC* dc) const {
    cairo_t* cg = dc->GetCG();
    if (cg == nullptr) return;
    // The reverse of the agent: square corners at the top, h, and arcs at the bottom, 0.
    RoundedAtOneEnd(cg, rect, radius, [cg](double w, double h) {
        cairo_line_to(cg, w, h);
        cairo_line_to(cg, 0, h);
        AddArcToPoint(cg, 0, 0, w / 2, 0, 1);
        AddArcToPoint(cg, w, 0, w, h / 2, 1);
    });
}

void STabShape::Path(DC* dc) const {
    cairo_t* cg = dc->GetCG();
    if (cg == nullptr) return;
    double const W = rect.Width();
    // One more than the height, so the foot of the tab reaches 1 below the rectangle.
    double const h = rect.Height() + 1;
    // How far a side leans in over the height: 20 high gives h 21 and e about 5.6.
    double const e = 0.2679491924311227 * h;  // tan 15°
    SavedTransform const saved(cg);
    cairo_new_path(cg);
    cairo_translate(cg, rect.Left(), rect.Top());
    cairo_move_to(cg, 0, h);
    AddArcToPoint(cg, e, 0, W / 2, 0, 5);
    cairo_line_to(cg, W - e, 0);
    // The end angle is 15 degrees short of a full turn, where the arc runs parallel to the leaning
    // right side.
    cairo_arc(cg, W - e - 2.4148145657226707, 5, 5, 3 * M_PI / 2, 6.021385919380437);
    cairo_line_to(cg, W, h);
    cairo_line_to(cg, 0, h);
    cairo_close_path(cg);
}

}  // namespace weft
