/*
 * Computes the shape of each link from its notes' frames and paints it with cairo. Layout must
 * come before Draw: it stores line, curve and widget rectangles in the record, and drawing reads
 * them back. Both branch on the record's kind, so stubs get neither curve nor label. Drawing also
 * fills two caches in the otherwise const record, the arrowhead and the label width, and the text
 * size has to be set before labels are drawn.
 */
#include "views/map/links/PlainLinkPolicy.h"

#include <cairo.h>

#include <cmath>
#include <initializer_list>
#include <memory>
#include <vector>

#include "foundation/graphics/Arrow.h"
#include "foundation/graphics/DC.h"
#include "foundation/graphics/PStyle.h"
#include "foundation/graphics/SFont.h"
#include "foundation/graphics/StDrawingState.h"
#include "model/links/Link.h"
#include "model/nodes/NodeLook.h"
#include "views/framework/CastShadow.h"
#include "views/map/links/LinkInfo.h"
#include "views/map/links/LinkPadValet.h"

namespace weft {

namespace {

constexpr char kLabelFont[] = "HelveticaNeue";
constexpr double kMinimumTextSize = 3;
constexpr int kMinimumArrowSize = 6;
constexpr double kArrowMiterLimit = 20;

void SetDash(DC* dc, std::initializer_list<double> pattern, double phase) {
    cairo_t* cg = dc != nullptr ? dc->GetCG() : nullptr;
    if (cg == nullptr) return;
    std::vector<double> const lengths(pattern);
    cairo_set_dash(cg, lengths.data(), static_cast<int>(lengths.size()), phase);
}

// Whole map units, toward zero, as stubs are placed.
double Whole(double value) {
    return std::trunc(value);
}

}  // namespace

// Layout.

void PlainLinkPolicy::Layout(LinkInfo& info) {
    switch (info.kind) {
        case LinkInfo::kBothEnds:
            return LayoutLink(info);
        case LinkInfo::kInStub:
            return LayoutInStub(info);
        case LinkInfo::kOutStub:
            return LayoutOutStub(info);
        default:
            return;
    }
}

void PlainLinkPolicy::LayoutLink(LinkInfo& info) {
    Link* link = info.GetLink();
    if (link == nullptr) return;
    LinkPadValet valet(info);
    LinkPadDescriptor start = valet.StartingPad();
    LinkPadDescriptor end = valet.EndingPad();
    // A link from a note to itself leaves by the bottom pad and returns at the right one, so that
    // the loop has two distinct ends.
    bool const loop = link->Source() == link->Dest();
    if (loop) {
        start = valet.BottomPad(info.sourceFrame);
        end = valet.RightPad(info.destFrame);
    }
    info.Set(start, end);
    info.line.IsLoop(loop);
    // Emptied first, so a link that has become straight keeps no old curve; ChooseLabelPosition
    // falls back to the line when the curve has no more than one point.
    info.curve = SBezier();
    PlaceWidgets(info);
    if (link->GetStyle().IsLinear()) return;
    info.curve = SBezier(info.line);
    info.curve.IsLoop(loop);
    info.curve.SetSlope(start.slope, end.slope);
    // Uses the link's place among its source's outbound links, so the priority must be set before
    // layout.
    info.curve.PlaceControlPoints(info.priority);
    info.curve.ComputePoints(kCurveThreshold);
    // Placed a second time because the widgets sit on the middle of the curve, which is known only
    // now.
    PlaceWidgets(info);
}

void PlainLinkPolicy::LayoutInStub(LinkInfo& info) {
    SPoint const p(Whole(info.destFrame.Center().x), Whole(info.destFrame.Top()));
    // The stub comes down onto the note's top edge. With the top at 100 and an arrow size of 12 it
    // runs from y = 72 to y = 100.
    info.line = SLine(SPoint(p.x, p.y - 16 - info.arrowSize), p);
    info.curve = SBezier();
    // The cached head was made for an earlier tip and angle, so it has to be dropped when the stub
    // moves.
    info.ClearArrowhead();
}

void PlainLinkPolicy::LayoutOutStub(LinkInfo& info) {
    double const x = Whole(info.sourceFrame.Center().x);
    double const y = Whole(info.sourceFrame.Bottom());
    // Runs down from the note's bottom edge: with the bottom at 100 and an arrow size of 12 it
    // ends at y = 144.
    info.line = SLine(SPoint(x, y), SPoint(x, y + info.arrowSize + 32));
    info.curve = SBezier();
    info.ClearArrowhead();
}

// The middle of a straight link, or the curve point halfway through its point list, which need not
// be half its length.
SPoint PlainLinkPolicy::WidgetCenter(LinkInfo const& info) const {
    if (info.IsLinear()) return (info.line.StartPoint() + info.line.EndPoint()) / 2;
    return info.curve.GetPoint(info.curve.Points() / 2);
}

SRect PlainLinkPolicy::DeleteWidgetRect(LinkInfo const& info) const {
    SPoint const c = WidgetCenter(info);
    // Half the side, and independent of the map scale: a centre of (100, 50) gives a box from (92,
    // 42) to (108, 58).
    int const s = WidgetSize();
    return SRect(c.x - s, c.y - s, c.x + s, c.y + s);
}

SRect PlainLinkPolicy::InfoWidgetRect(LinkInfo const& info) const {
    SRect rect = DeleteWidgetRect(info);
    // Leaves a gap of 5 to the right of the delete widget: a box spanning 92 to 108 moves by 21
    // and spans 113 to 129.
    rect.Offset(rect.Width() + 5, 0);
    return rect;
}

void PlainLinkPolicy::PlaceWidgets(LinkInfo& info) const {
    info.deleteWidgetRect = DeleteWidgetRect(info);
    info.infoWidgetRect = InfoWidgetRect(info);
}

// Drawing.

PColor PlainLinkPolicy::LinkColor(LinkInfo const& info) const {
    Link* link = info.GetLink();
    if (link == nullptr) return PColor::Black();
    return NodeLook(link->Source()).TranslateColor(link->GetColorString());
}

void PlainLinkPolicy::Draw(DC* dc, LinkInfo const& info) {
    Link* link = info.GetLink();
    if (link == nullptr || link->Source() == nullptr) return;
    // Must outlive the branch below, which draws with the colours set here.
    StDrawingState state(dc);
    PColor const colour = LinkColor(info);
    double const alpha = info.Neighborhood() ? 1.0 : 0.5;
    dc->SetStroke(colour);
    dc->SetStrokeColor(colour, alpha);
    dc->SetFillColor(colour, alpha);
    switch (info.kind) {
        case LinkInfo::kOutStub:
            return DrawOutStub(dc, info);
        case LinkInfo::kInStub:
            return DrawInStub(dc, info);
        case LinkInfo::kBothEnds:
            return DrawLink(dc, info);
        default:
            return;
    }
}

void PlainLinkPolicy::DrawLink(DC* dc, LinkInfo const& info) {
    Link* link = info.GetLink();
    // Fewer than two points means there is no line to draw yet.
    if (link == nullptr || !link->Visible() || info.line.Points() < 2) return;
    {
        // This inner block ends the line's drawing state, with its dash and blend mode, before the
        // head and label begin theirs.
        StDrawingState state(dc);
        ChooseLineStyle(dc, info);
        ChooseOpacity(dc, info);
        DoDrawLink(dc, info);
    }
    StDrawingState state(dc);
    DrawArrow(dc, info, info.line.EndPoint(), ArrowBase(info), info.arrowSize);
    DrawPathname(dc, info);
}

void PlainLinkPolicy::ChooseLineStyle(DC* dc, LinkInfo const& info) {
    LinkStyle const style = info.GetLink()->GetStyle();
    if (style.IsBold()) dc->PenSize(3);
    if (style.IsDotted() && style.IsDashed())
        DotDashed(dc);
    else if (style.IsDotted())
        Dotted(dc);
    else if (style.IsDashed())
        Dashed(dc);
    else
        Solid(dc);
    // From here on a neighbourhood link replaces the dash chosen above, so even a solid link shows
    // moving dashes.
    if (!info.Neighborhood()) return;
    double on = 27, off = 4;
    if (style.IsDotted())
        on = off = 6;
    else if (style.IsDashed())
        on = 13, off = 2;
    int const period = static_cast<int>(on + off);
    // The phase falls as the animation state grows, which moves the dashes from source to
    // destination. A plain link has a period of 27 + 4 = 31, so state 5 gives phase 26 and state 6
    // gives 25.
    SetDash(dc, {on, off}, period - info.AnimationState());
    info.AnimationCycle(period);
}

void PlainLinkPolicy::Dotted(DC* dc) {
    SetDash(dc, {2, 2}, 0);
}

void PlainLinkPolicy::Dashed(DC* dc) {
    SetDash(dc, {11, 6}, 0);
}

void PlainLinkPolicy::DotDashed(DC* dc) {
    SetDash(dc, {17, 4, 4, 4}, 0);
}

void PlainLinkPolicy::Solid(DC* dc) {
    dc->Dash(0);
}

void PlainLinkPolicy::ChooseOpacity(DC* dc, LinkInfo const& info) {
    if (!info.Neighborhood()) dc->Opacity(neighborhoodOpacity);
}

void PlainLinkPolicy::DoDrawLink(DC* dc, LinkInfo const& info) {
    StDrawingState state(dc);
    ChooseLineStyle(dc, info);
    dc->BlendMode(1);
    if (info.GetLink()->GetStyle().IsLinear()) {
        SLine line = info.line;
        line.Draw(dc);
    } else {
        // The curve stops where the arrowhead begins.
        SBezier curve = info.curve;
        // Done on a copy: the record's curve must keep its true end, since ArrowBase, the arrow's
        // tip and the label position are worked out from the record.
        curve.SetPoint(curve.Points() - 1, curve.EndPoint() + info.endPad.ArrowBase() * info.arrowSize);
        curve.Draw(dc);
    }
    state.Reset();
    DrawDeleteWidget(dc, info);
    DrawInfoWidget(dc, info);
}

SPoint PlainLinkPolicy::ArrowBase(LinkInfo const& info) const {
    // DrawArrow takes only a direction from this point, so the far end of a straight line serves
    // as well as one near the head.
    if (info.IsLinear()) return info.line.StartPoint();
    return info.curve.EndPoint() + info.endPad.ArrowBase() * info.arrowSize;
}

void PlainLinkPolicy::DrawArrow(DC* dc, LinkInfo const& info, SPoint const& tip, SPoint const& base,
                                int size) {
    if (size == 0) return;
    // A cached head is drawn as it is, and the tip, base and size passed in are then ignored.
    // Layout changes therefore show only once the cache has been cleared.
    if (!info.arrowhead) {
        if (size < kMinimumArrowSize) return;
        // The angle points from base to tip: a base of (10, 0) and a tip of (10, 20) give pi / 2,
        // straight down the map.
        double const angle = std::atan2(tip.y - base.y, tip.x - base.x);
        Link* link = info.GetLink();
        if (link != nullptr && link->ArrowType() == 1)
            info.arrowhead = std::make_unique<RoundArrow>(angle, tip, size);
        else
            info.arrowhead = std::make_unique<Arrow>(angle, tip, size + 1);
    }
    if (dc == nullptr) return;
    // For mitred joins a limit of 20 keeps corners down to about 5.7 degrees pointed, where
    // cairo's default of 10 would already bevel below about 11.
    if (cairo_t* cg = dc->GetCG()) cairo_set_miter_limit(cg, kArrowMiterLimit);
    info.arrowhead->Draw(dc);
}

void PlainLinkPolicy::DrawInStub(DC* dc, LinkInfo const& info) {
    Link* link = info.GetLink();
    if (link == nullptr || !link->Visible()) return;
    SLine::Draw(dc, info.line.StartPoint(), info.line.EndPoint());
    DrawArrow(dc, info, info.line.EndPoint(), info.line.StartPoint(), info.arrowSize);
}

void PlainLinkPolicy::DrawOutStub(DC* dc, LinkInfo const& info) {
    Link* link = info.GetLink();
    if (link == nullptr || !link->Visible()) return;
    // The line stops one unit short of the tip, so its end does not show beyond the arrowhead's
    // point.
    SLine::Draw(dc, info.line.StartPoint(), info.line.EndPoint() - SPoint(0, 1));
    DrawArrow(dc, info, info.line.EndPoint(), info.line.StartPoint(), info.arrowSize);
}

namespace {

// The grey disc with a shadow and a ring that both link widgets share.
void DrawWidgetDisc(DC* dc, SRect const& rect, bool pressed, bool highlighted) {
    dc->Dash(0);
    dc->SetFillColor(PColor::Gray(8), 1.0);
    CastShadow(
        dc,
        [&rect](cairo_t* cg) {
            // The unit circle is stretched to the rectangle. Restoring undoes the scaling but
            // leaves the path in place, so the shadow gets an undistorted outline.
            cairo_save(cg);
            cairo_translate(cg, rect.Center().x, rect.Center().y);
            cairo_scale(cg, rect.Width() / 2, rect.Height() / 2);
            cairo_arc(cg, 0, 0, 1, 0, 2 * M_PI);
            cairo_restore(cg);
        },
        SPoint(2, -2), 4, PColor::Black(), 1.0);
    rect.PaintOval(dc);
    // Pressed wins over highlighted when both are set.
    PColor const ring = pressed ? PColor::BrightRed() : highlighted ? PColor::White() : PColor::Gray(2);
    dc->SetStrokeColor(ring, 1.0);
    dc->PenSize(2);
    rect.FrameOval(dc);
    // Leaves a dark, thin pen for the caller; the delete widget draws its cross with it.
    dc->SetStrokeColor(PColor::Gray(2), 1.0);
    dc->SetFillColor(PColor::Gray(2), 1.0);
    dc->PenSize(1);
}

}  // namespace

void PlainLinkPolicy::DrawDeleteWidget(DC* dc, LinkInfo const& info) {
    if (!info.Neighborhood()) return;
    StDrawingState state(dc);
    SRect const& rect = info.deleteWidgetRect;
    DrawWidgetDisc(dc, rect, info.deletePressed, info.deleteHighlighted);
    SRect cross = rect;
    // A box 16 wide leaves a cross 10 wide, clear of the ring.
    cross.Inset(3, 3);
    SLine::Draw(dc, cross.TopLeft(), cross.BotRight());
    SLine::Draw(dc, cross.TopRight(), cross.BotLeft());
}

void PlainLinkPolicy::DrawInfoWidget(DC* dc, LinkInfo const& info) {
    if (!info.Neighborhood()) return;
    StDrawingState state(dc);
    SRect const& rect = info.infoWidgetRect;
    DrawWidgetDisc(dc, rect, info.infoPressed, info.infoHighlighted);
    // The letter takes its colour from the text style and not from the pen, so the highlight has
    // to be chosen separately; a pressed widget keeps the dark letter.
    PColor const glyph = info.infoHighlighted && !info.infoPressed ? PColor::White() : PColor::Gray(2);
    std::unique_ptr<PStyle> style = PStyle::CreateStyleFor(kLabelFont, 12, glyph, true, false, false, 1, 0);
    rect.DrawLineP(dc, std::string("i"), 1, style.get());
}

void PlainLinkPolicy::DrawPathname(DC* dc, LinkInfo const& info) {
    Link* link = info.GetLink();
    if (link == nullptr || !link->Visible() || !link->ShowLabel() || info.kind != LinkInfo::kBothEnds ||
        textSize < kMinimumTextSize)
        return;
    std::string const text = link->Label();
    if (text.empty()) return;
    PStyle const* style = PStyle::LinkStyle(textSize, LinkColor(info));
    SPoint const at = ChooseLabelPosition(info);
    SRect box(at, at);
    // The box starts as a single point and grows both ways: a text size of 12 adds 9 above and 9
    // below, 18 in all.
    box.Inflate(0, textSize / 2 + 3);
    // Measured on the first drawing and cached; MapLinks::ScaleHasChanged sets it back to 0.
    if (info.labelWidth == 0)
        info.labelWidth = SFont(kLabelFont, static_cast<float>(textSize)).Width(text, box);
    box.Inflate(info.labelWidth / 2 + 5, 0);
    // Moves each label down by one and a half text sizes per place, so labels of links from the
    // same note are staggered: place 2 at size 12 moves by 36.
    box.Offset(0, info.priority * textSize * 1.5);
    box.DrawLineP(dc, text, 0, style);
}

SPoint PlainLinkPolicy::ChooseLabelPosition(LinkInfo const& info) const {
    SLine const& points = info.curve.Points() > 1 ? static_cast<SLine const&>(info.curve) : info.line;
    // The label sits about a third of the way along. With 30 points it lies between points 10 and
    // 11, a third of the way from the first to the second. A line from (0, 0) to (90, 0) has only
    // two points, and gives (30, 0).
    int const n = points.Points();
    int const a = n / 3;
    int const b = a + 1 < n ? a + 1 : n - 1;
    int const i = a >= b ? a : b - 1;
    return (points[i] * 2 + points[b]) / 3;
}

}  // namespace weft
