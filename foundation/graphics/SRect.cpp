/*
 * Does rectangle geometry and draws rectangles and shapes fitted into them through Cairo. Origin
 * and size are stored and the right and bottom edges are derived, so a reversed rectangle is kept
 * as a negative size. Plain and rounded rectangles and images go through AsCGRect, which orders
 * and rounds the edges; ovals, diamonds, arcs and tags use the exact ones. The shape methods work
 * in two steps: a path method replaces the current path, then the DC fills, strokes or clips with
 * it.
 */
#include "foundation/graphics/SRect.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <locale>
#include <numbers>
#include <sstream>
#include <utility>

#include "foundation/graphics/DC.h"
#include "foundation/graphics/PColor.h"
#include "foundation/graphics/SLine.h"
#include "foundation/graphics/SameSize.h"
#include "foundation/graphics/StDrawingState.h"

namespace weft {
namespace {

// Null both for a null DC and for one without a Cairo context, so callers need a single test.
cairo_t* ContextOf(DC* dc) {
    return dc ? dc->GetCG() : nullptr;
}

// A line from the current point toward p1, then an arc of the radius tangent to both
// p0-p1 and p1-p2; Cairo has no such call of its own.
void ArcToPoint(cairo_t* cg, SPoint p1, SPoint p2, double radius) {
    SPoint p0;
    cairo_get_current_point(cg, &p0.x, &p0.y);
    // Both vectors point away from the corner p1, so the angle between them is the corner's inner
    // angle.
    SPoint in = p0 - p1;
    SPoint out = p2 - p1;
    double inLength = std::hypot(in.x, in.y);
    double outLength = std::hypot(out.x, out.y);
    double cross = in.x * out.y - in.y * out.x;
    // A leg of no length, legs in one straight line or a zero radius leave no arc to fit, and the
    // divisions below would fail; the path runs straight to the corner.
    if (inLength == 0 || outLength == 0 || cross == 0 || radius == 0) {
        cairo_line_to(cg, p1.x, p1.y);
        return;
    }
    in = in / inLength;
    out = out / outLength;
    // Rounding can push the dot product just past 1 or -1, where acos gives NaN.
    double angle = std::acos(std::clamp(in.x * out.x + in.y * out.y, -1.0, 1.0));
    // Distance from the corner to each tangent point. For a corner at (10, 10) with legs going up
    // and left and radius 2, the angle is a right one and the tangent is 2: the arc runs from (10,
    // 8) to (8, 10) around (8, 8).
    double tangent = radius / std::tan(angle / 2);
    SPoint start = p1 + in * tangent;
    SPoint end = p1 + out * tangent;
    SPoint bisector = in + out;
    bisector = bisector / std::hypot(bisector.x, bisector.y);
    SPoint centre = p1 + bisector * (radius / std::sin(angle / 2));
    double from = std::atan2(start.y - centre.y, start.x - centre.x);
    double to = std::atan2(end.y - centre.y, end.x - centre.x);
    cairo_line_to(cg, start.x, start.y);
    // Turning toward growing angles (heading p0 to p1, then p1 to p2) runs the arc that way.
    SPoint heading = p1 - p0;
    if (heading.x * out.y - heading.y * out.x > 0) {
        cairo_arc(cg, centre.x, centre.y, radius, from, to);
    } else {
        cairo_arc_negative(cg, centre.x, centre.y, radius, from, to);
    }
}

}  // namespace

// The tag words are read but not compared. The numbers are taken as whole numbers, and the last
// one ends at the bracket without a space. Empty text gives the zero rectangle.
SRect::SRect(std::string const& text) {
    std::istringstream in(text);
    in.imbue(std::locale::classic());
    std::string word;
    long left = 0, top = 0, right = 0, bottom = 0;
    in >> word >> left >> top >> right >> bottom >> word;
    Set(left, top, right, bottom);
}

void SRect::Set(double left, double top, double right, double bottom) {
    x_ = left;
    y_ = top;
    width_ = right - left;
    height_ = bottom - top;
}

void SRect::SetLeft(double left) {
    // The width must be worked out before x_ changes. With left 10 and width 20, moving left to 15
    // gives (10 - 15) + 20 = 15, and the right edge stays at 30.
    width_ = (x_ - left) + width_;
    x_ = left;
}

void SRect::SetTop(double top) {
    height_ = (y_ - top) + height_;
    y_ = top;
}

void SRect::SetRight(double right) {
    width_ = right - x_;
}

void SRect::SetBottom(double bottom) {
    height_ = bottom - y_;
}

SPoint SRect::Center() const {
    return {x_ + width_ / 2, y_ + height_ / 2};
}
SPoint SRect::MidLeft() const {
    return {x_, Center().y};
}
SPoint SRect::MidRight() const {
    return {Right(), Center().y};
}
SPoint SRect::MidTop() const {
    return {Center().x, y_};
}
SPoint SRect::MidBottom() const {
    return {Center().x, Bottom()};
}
SPoint SRect::TopLeft() const {
    return {x_, y_};
}
SPoint SRect::TopRight() const {
    return {Right(), y_};
}
SPoint SRect::BotRight() const {
    return {Right(), Bottom()};
}
SPoint SRect::BotLeft() const {
    return {x_, Bottom()};
}

bool SRect::Equal(SRect const& r) const {
    return Left() == r.Left() && Top() == r.Top() && Right() == r.Right() && Bottom() == r.Bottom();
}

bool SRect::PtInRect(SPoint const& p) const {
    // A rectangle of zero size still holds its own point; one of negative size holds none.
    return Left() <= p.x && p.x <= Right() && Top() <= p.y && p.y <= Bottom();
}

bool SRect::Contains(SRect const& r) const {
    // True when cutting r down to this rectangle leaves it unchanged. The null rectangle that
    // Intersect returns therefore counts as contained.
    return Intersect(r).Equal(r);
}

bool SRect::Overlaps(SRect const& r) const {
    // Rectangles that merely share an edge meet in an area of no width or height, which is empty,
    // so they do not overlap.
    return !Intersect(r).IsEmpty();
}

void SRect::Inset(double dx, double dy) {
    // The far edges are read before the near ones move. An inset of 2 turns 0 to 10 into 2 to 8;
    // one of 6 gives 6 to 4, a negative width and so an empty rectangle.
    double right = Right();
    double bottom = Bottom();
    SetLeft(Left() + dx);
    SetRight(right - dx);
    SetTop(Top() + dy);
    SetBottom(bottom - dy);
}

void SRect::Offset(double dx, double dy) {
    x_ += dx;
    y_ += dy;
}

void SRect::ScaleBy(double f) {
    // The origin is scaled as well, so the rectangle moves: 10 to 20 by 2 becomes 20 to 40.
    x_ *= f;
    y_ *= f;
    width_ *= f;
    height_ *= f;
}

SRect SRect::operator*(double f) const {
    return SRect(Left() * f, Top() * f, Right() * f, Bottom() * f);
}

bool SRect::IsNull() const {
    // An infinite origin marks the null rectangle; the size plays no part.
    return std::isinf(x_) || std::isinf(y_);
}

SRect SRect::AsCGRect() const {
    // The marker must pass through unchanged, since Union looks for it after this call.
    if (IsNull()) return *this;
    // Orders the edges, then rounds outward: 10.2 to 15.7 becomes 10 to 16, and the reversed 10 to
    // 4 becomes 4 to 10. A rectangle that IsEmpty calls empty for its negative size can thus still
    // be drawn.
    double left = std::min(x_, x_ + width_);
    double top = std::min(y_, y_ + height_);
    double right = std::max(x_, x_ + width_);
    double bottom = std::max(y_, y_ + height_);
    return SRect(std::floor(left), std::floor(top), std::ceil(right), std::ceil(bottom));
}

SRect SRect::AsNSRect() const {
    if (IsEmpty()) return SRect();
    return AsCGRect();
}

SRect SRect::Union(SRect const& r) const {
    SRect a = AsCGRect();
    SRect b = r.AsCGRect();
    // A null side adds nothing. A rectangle of zero size does count, which lets SLine::Bounds grow
    // point by point.
    if (a.IsNull()) return b;
    if (b.IsNull()) return a;
    return SRect(std::min(a.Left(), b.Left()), std::min(a.Top(), b.Top()), std::max(a.Right(), b.Right()),
                 std::max(a.Bottom(), b.Bottom()));
}

SRect SRect::Intersect(SRect const& r) const {
    SRect none;
    none.x_ = none.y_ = std::numeric_limits<double>::infinity();
    if (IsNull() || r.IsNull()) return none;
    // Puts the edges in order, so that rectangles of negative size intersect like any other.
    auto span = [](double origin, double size) {
        return std::make_pair(std::min(origin, origin + size), std::max(origin, origin + size));
    };
    auto [aLeft, aRight] = span(x_, width_);
    auto [aTop, aBottom] = span(y_, height_);
    auto [bLeft, bRight] = span(r.x_, r.width_);
    auto [bTop, bBottom] = span(r.y_, r.height_);
    double left = std::max(aLeft, bLeft);
    double top = std::max(aTop, bTop);
    double right = std::min(aRight, bRight);
    double bottom = std::min(aBottom, bBottom);
    // Equal edges pass: 0 to 10 and 10 to 20 give a rectangle of zero width at 10, not the null
    // one.
    if (right < left || bottom < top) return none;
    return SRect(left, top, right, bottom);
}

std::string SRect::ToString() const {
    std::ostringstream out;
    // The classic locale keeps decimal commas and digit grouping out of text that the string
    // constructor reads back.
    out.imbue(std::locale::classic());
    out << kRectangleTag << ' ' << Left() << ' ' << Top() << ' ' << Right() << ' ' << Bottom() << kEndTag;
    return out.str();
}

std::string SRect::DebugString() const {
    std::ostringstream out;
    out.imbue(std::locale::classic());
    out << '[' << Left() << ',' << Top() << ',' << Width() << ',' << Height() << ']';
    return out.str();
}

void SRect::Fill(DC* dc) const {
    cairo_t* cg = ContextOf(dc);
    if (!cg) return;
    SRect whole = AsCGRect();
    // Drops what an earlier caller left in the path, which would be filled along with the
    // rectangle.
    cairo_new_path(cg);
    cairo_rectangle(cg, whole.x_, whole.y_, whole.width_, whole.height_);
    dc->FillPath();
}

void SRect::Fill(DC* dc, PColor const& colour) const {
    Fill(dc, colour, colour.Alpha());
}

void SRect::Fill(DC* dc, PColor const& colour, double alpha) const {
    if (!ContextOf(dc)) return;
    // Save and Restore keep the fill colour from reaching later drawing.
    dc->Save();
    colour.Fill(dc, alpha);
    Fill(dc);
    dc->Restore();
}

void SRect::Frame(DC* dc) const {
    cairo_t* cg = ContextOf(dc);
    if (!cg) return;
    SRect whole = AsCGRect();
    cairo_new_path(cg);
    cairo_rectangle(cg, whole.x_, whole.y_, whole.width_, whole.height_);
    dc->StrokePath();
}

void SRect::Clip(DC* dc) const {
    cairo_t* cg = ContextOf(dc);
    if (!cg) return;
    SRect whole = AsCGRect();
    cairo_new_path(cg);
    cairo_rectangle(cg, whole.x_, whole.y_, whole.width_, whole.height_);
    // There is no save or restore here: the narrowed clip is meant to outlast the call, so the
    // caller brackets it.
    dc->ClipPath();
}

void SRect::DrawImage(DC* dc, cairo_surface_t* image) const {
    cairo_t* cg = ContextOf(dc);
    if (!cg || !image || cairo_surface_status(image) != CAIRO_STATUS_SUCCESS) return;
    int imageWidth = cairo_image_surface_get_width(image);
    int imageHeight = cairo_image_surface_get_height(image);
    SRect whole = AsCGRect();
    // Cairo reports a size of 0 for a surface that is not an image surface, so such a surface ends
    // here, before the divisions below.
    if (imageWidth <= 0 || imageHeight <= 0 || whole.IsEmpty()) return;
    cairo_save(cg);
    cairo_translate(cg, whole.x_, whole.y_);
    // After this, one unit is one image pixel, which is why the clip below uses the image's size.
    // The axes scale separately: 100 by 50 into 200 by 200 gives factors 2 and 4.
    cairo_scale(cg, whole.width_ / imageWidth, whole.height_ / imageHeight);
    cairo_set_source_surface(cg, image, 0, 0);
    // The image fills the rectangle to its edges and nothing outside it.
    cairo_pattern_set_extend(cairo_get_source(cg), CAIRO_EXTEND_PAD);
    cairo_rectangle(cg, 0, 0, imageWidth, imageHeight);
    cairo_clip(cg);
    cairo_paint_with_alpha(cg, dc->GetOpacity());
    cairo_restore(cg);
}

void SRect::Bevel(DC* dc, PColor const& colour, double level) const {
    if (Right() <= Left() || Bottom() <= Top()) return;
    // A negative level counts as 0.
    level = std::max(level, 0.0);
    PColor light = colour.Lighter(level);
    PColor dark = colour.Darker(level);
    // Light on the left and top, dark on the right and bottom, makes the rectangle look raised.
    SLine(BotLeft(), TopLeft()).Draw(dc, light, 1);
    SLine(TopLeft(), TopRight()).Draw(dc, light, 1);
    SLine(TopRight(), BotRight()).Draw(dc, dark, 1);
    SLine(BotRight(), BotLeft()).Draw(dc, dark, 1);
}

void SRect::LineFill(DC* dc, PColor const& colour1, PColor const& colour2) const {
    if (!ContextOf(dc)) return;
    dc->Save();
    dc->PenSize(1);
    bool second = true;
    // The second test stops at magnitudes where a step of one no longer moves y.
    for (double y = std::trunc(Top()); y < Bottom() && y + 1 > y; y += 1) {
        SLine(Left(), y, Right(), y).Draw(dc, second ? colour2 : colour1, 1);
        second = !second;
    }
    dc->Restore();
}

void SRect::TestPattern(DC* dc) const {
    if (!ContextOf(dc)) return;
    StDrawingState state(dc);
    // Set once for all three shapes: FrameOval and the static SLine::Draw stroke in the context's
    // current colour.
    PColor::DebugColor().Stroke(dc);
    FrameOval(dc);
    SLine::Draw(dc, TopLeft(), MidBottom());
    SLine::Draw(dc, MidBottom(), TopRight());
}

void SRect::RoundedPath(DC* dc, double radius) const {
    cairo_t* cg = ContextOf(dc);
    if (!cg) return;
    SRect whole = AsCGRect();
    cairo_new_path(cg);
    if (radius == 0) {
        cairo_rectangle(cg, whole.x_, whole.y_, whole.width_, whole.height_);
        return;
    }
    // Scaling a unit corner by a negative radius turns the shape half round onto itself.
    radius = std::fabs(radius);
    double midX = whole.Center().x;
    double midY = whole.Center().y;
    // Starting in the middle of an edge gives the first corner a straight leg. Each ArcToPoint
    // call then takes the point where the last one ended as its start. For 100 by 40 at the origin
    // with radius 10, the path goes from (100, 20) to (100, 30) and curves to (90, 40).
    cairo_move_to(cg, whole.Right(), midY);
    ArcToPoint(cg, whole.BotRight(), {midX, whole.Bottom()}, radius);
    ArcToPoint(cg, whole.BotLeft(), {whole.Left(), midY}, radius);
    ArcToPoint(cg, whole.TopLeft(), {midX, whole.Top()}, radius);
    ArcToPoint(cg, whole.TopRight(), {whole.Right(), midY}, radius);
    cairo_close_path(cg);
}

void SRect::OvalPath(DC* dc) const {
    cairo_t* cg = ContextOf(dc);
    if (!cg) return;
    cairo_new_path(cg);
    // A zero scale would leave Cairo's context unusable; such an oval has no inside.
    if (width_ == 0 || height_ == 0) return;
    cairo_save(cg);
    cairo_translate(cg, Center().x, Center().y);
    cairo_scale(cg, width_ / 2, height_ / 2);
    cairo_arc(cg, 0, 0, 1, 0, 2 * std::numbers::pi);
    // The path keeps its shape when the scale is undone. Restoring before the caller strokes it
    // keeps the pen the same width all round.
    cairo_restore(cg);
}

void SRect::DiamondPath(DC* dc) const {
    if (!ContextOf(dc)) return;
    SLine outline;
    // The list must be sized first, because SetPoint ignores an index outside it.
    outline.SetPoints(5);
    outline.SetPoint(0, MidTop());
    outline.SetPoint(1, MidRight());
    outline.SetPoint(2, MidBottom());
    outline.SetPoint(3, MidLeft());
    outline.SetPoint(4, MidTop());
    outline.Path(dc);
    cairo_close_path(dc->GetCG());
}

void SRect::ArcPath(DC* dc, double start, double end, bool clockwise) const {
    cairo_t* cg = ContextOf(dc);
    if (!cg) return;
    SPoint centre = Center();
    cairo_new_path(cg);
    // Starting at the centre makes Cairo join it to the start of the arc, and closing the path
    // draws the second radius.
    cairo_move_to(cg, centre.x, centre.y);
    // Clockwise in the unflipped sense of the angles: they shrink from start to end.
    if (clockwise) {
        // With y growing downwards, 0 to pi/2 is the quarter from the right to the bottom when
        // clockwise is false, and the other three quarters when it is true.
        cairo_arc_negative(cg, centre.x, centre.y, width_ / 2, start, end);
    } else {
        cairo_arc(cg, centre.x, centre.y, width_ / 2, start, end);
    }
    cairo_close_path(cg);
}

void SRect::LeftTagPath(DC* dc) const {
    cairo_t* cg = ContextOf(dc);
    if (!cg) return;
    double half = std::round(height_ / 2);
    // The point is as deep as half the height unless the width is short: 100 by 20 gives 10, while
    // 12 by 20 gives min(10, 7) = 7, leaving five units of straight edge.
    double depth = std::trunc(std::min(half, width_ - 5));
    cairo_new_path(cg);
    cairo_move_to(cg, Left() + depth, Top());
    cairo_line_to(cg, Right(), Top());
    cairo_line_to(cg, Right(), Bottom());
    cairo_line_to(cg, Left() + depth, Bottom());
    cairo_line_to(cg, Left(), Top() + half);
    cairo_close_path(cg);
}

void SRect::PaintRounded(DC* dc, double radius) const {
    // The path method tests the context itself; this test keeps the call on dc below from meeting
    // a null pointer. The other shape methods do the same.
    if (!ContextOf(dc)) return;
    RoundedPath(dc, radius);
    dc->FillPath();
}

void SRect::FrameRounded(DC* dc, double radius) const {
    if (!ContextOf(dc)) return;
    RoundedPath(dc, radius);
    dc->StrokePath();
}

void SRect::ClipRounded(DC* dc, double radius) const {
    if (!ContextOf(dc)) return;
    RoundedPath(dc, radius);
    dc->ClipPath();
}

void SRect::PaintOval(DC* dc) const {
    if (!ContextOf(dc)) return;
    OvalPath(dc);
    dc->FillPath();
}

void SRect::FrameOval(DC* dc) const {
    if (!ContextOf(dc)) return;
    OvalPath(dc);
    // Cairo centres the stroke on the path, so half the pen's width falls outside the oval.
    dc->StrokePath();
}

void SRect::ClipOval(DC* dc) const {
    if (!ContextOf(dc)) return;
    OvalPath(dc);
    dc->ClipPath();
}

void SRect::PaintDiamond(DC* dc) const {
    if (!ContextOf(dc)) return;
    DiamondPath(dc);
    dc->FillPath();
}

void SRect::FrameDiamond(DC* dc) const {
    if (!ContextOf(dc)) return;
    DiamondPath(dc);
    dc->StrokePath();
}

void SRect::ClipDiamond(DC* dc) const {
    if (!ContextOf(dc)) return;
    DiamondPath(dc);
    dc->ClipPath();
}

void SRect::PaintArc(DC* dc, double start, double end, bool clockwise) const {
    if (!ContextOf(dc)) return;
    ArcPath(dc, start, end, clockwise);
    dc->FillPath();
}

void SRect::FrameArc(DC* dc, double start, double end, bool clockwise) const {
    if (!ContextOf(dc)) return;
    ArcPath(dc, start, end, clockwise);
    // Strokes the two radii along with the arc, since ArcPath closes through the centre.
    dc->StrokePath();
}

void SRect::ClipArc(DC* dc, double start, double end, bool clockwise) const {
    if (!ContextOf(dc)) return;
    ArcPath(dc, start, end, clockwise);
    dc->ClipPath();
}

void SRect::PaintLeftTag(DC* dc) const {
    if (!ContextOf(dc)) return;
    LeftTagPath(dc);
    dc->FillPath();
}

void SRect::FrameLeftTag(DC* dc) const {
    if (!ContextOf(dc)) return;
    LeftTagPath(dc);
    dc->StrokePath();
}

void SRect::ClipLeftTag(DC* dc) const {
    if (!ContextOf(dc)) return;
    LeftTagPath(dc);
    // As with the other clips, the caller saves and restores the context around it.
    dc->ClipPath();
}

bool SameSize(SRect const& a, SRect const& b) {
    constexpr double kRounding = 1.0 / 1024;
    // Widths come from subtracting edges, so equal sizes at different places can differ by
    // rounding. Widths of 100 and 100.0005 count as the same, 100 and 100.002 do not; the
    // positions are not compared.
    return std::abs(a.Width() - b.Width()) <= kRounding && std::abs(a.Height() - b.Height()) <= kRounding;
}

}  // namespace weft
