/*
 * Shows the path from the outermost ancestor to the host's current container as a row of
 * arrow-shaped tabs, and moves the host when one is clicked. newParent rebuilds the node list and
 * sets the height, while tabRect gives the geometry that both drawing and hit testing use. A press
 * marks the active tab, and a release on the same tab performs the move. The host is held weakly,
 * so it is locked before use.
 */
#include "views/breadcrumb/BreadcrumbView.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>

#include "foundation/graphics/DC.h"
#include "foundation/graphics/PStyle.h"
#include "foundation/graphics/StDrawingState.h"
#include "model/nodes/Node.h"
#include "model/collections/NodeCollections.h"
#include "model/nodes/NodeName.h"
#include "views/framework/AnimationContext.h"
#include "views/framework/CastShadow.h"

namespace weft {
namespace {

constexpr float kMaxCrumbWidth = 150;
constexpr double kInset = 10;

}  // namespace

void BreadcrumbView::newParent() {
    auto host = host_.lock();
    Node* container = host != nullptr ? host->Parent() : nullptr;
    if (container == nullptr) return;
    NodeVector const ancestors = NodeCollections(container).Ancestors();
    NodeVector crumbs;
    // Ancestors come nearest first, so they are reversed and the container goes last. clicked
    // relies on this order to find the next step down the path.
    for (auto at = ancestors.rbegin(); at != ancestors.rend(); ++at) crumbs.Add(*at);
    crumbs.Add(container);
    nodes_ = crumbs;
    // At the root there is no path to show, so the bar shrinks to nothing.
    bool const top = !NodeFacade(container).Valid() || container == NodeFacade(container).Root();
    double const target = top ? 0 : kShownHeight;
    if (animate_) {
        StAnimationDuration const duration(0.1);
        AnimationContext::RunGroup(
            AnimationContext::Timing::kDefault, [&] { height_ = target; }, [this] { Redraw(); });
    } else {
        height_ = target;
        Redraw();
    }
}

// Tabs share the width left after the inset, up to 150 wide. With bounds 610 wide, three tabs
// would get 200 and are held to 150, while six get 100, so the tab at index 2 starts at 210.
SRect BreadcrumbView::tabRect(int index) const {
    float width = kMaxCrumbWidth;
    if (!nodes_.empty())
        width = std::min(kMaxCrumbWidth,
                         static_cast<float>(bounds_.Width() - kInset) / static_cast<float>(nodes_.size()));
    double const left = bounds_.Left() + kInset + index * static_cast<double>(width);
    return SRect(left, bounds_.Top(), left + width, bounds_.Bottom());
}

int BreadcrumbView::tabHitBy(SPoint const& point) const {
    for (int i = 0; i < tabs(); ++i)
        if (tabRect(i).PtInRect(point)) return i;
    return -1;
}

void BreadcrumbView::MouseDown(SPoint const& point) {
    int const hit = tabHitBy(point);
    if (hit == activeTab_) return;
    activeTab_ = hit;
    Redraw();
}

void BreadcrumbView::MouseUp(SPoint const& point) {
    // Pressing and releasing both outside the tabs also match, as -1, which clicked turns away.
    if (tabHitBy(point) == activeTab_) clicked(activeTab_);
    activeTab_ = -1;
    Redraw();
}

void BreadcrumbView::clicked(int index) {
    auto host = host_.lock();
    if (index < 0 || index >= tabs() || host == nullptr) return;
    Node* shown = nodes_[static_cast<std::size_t>(index)];
    // The node one step down the old path gets selected, so the user sees where they came from. On
    // the path Root, A, B, clicking Root shows Root with A selected; clicking B, the current
    // container, passes B itself.
    Node* onPath = index + 1 < tabs() ? nodes_[static_cast<std::size_t>(index + 1)] : nullptr;
    if (shown == host->Parent()) onPath = shown;
    host->SetParentSafely(shown);
    host->ScrollTo(onPath);
    host->Select(onPath, false);
}

void BreadcrumbView::Draw(DC* dc) const {
    SRect const bounds = bounds_;
    bounds.Fill(dc, PColor::Gray(2));
    // Drawn from right to left, because a tab's body reaches half its height into the one before
    // it, whose point must end up on top.
    for (int i = tabs() - 1; i >= 0; --i) DrawTab(i, dc);
    StDrawingState const saved(dc);
    dc->SetStrokeColor(PColor::Gray(8), 1);
    if (cairo_t* cg = dc->GetCG()) {
        cairo_new_path(cg);
        cairo_move_to(cg, bounds.Left(), bounds.Bottom());
        cairo_line_to(cg, bounds.Right(), bounds.Bottom());
    }
    dc->StrokePath();
}

void BreadcrumbView::DrawTab(int index, DC* dc) const {
    StDrawingState const saved(dc);
    bool const active = index == activeTab_;
    PColor const textColour = active ? PColor::BrightRed() : PColor::Gray(8);
    auto const style = PStyle::CreateStyleFor("HelveticaNeue", 13, textColour, true, false, false, 0, 0);
    std::string const label = NodeName(nodes_[static_cast<std::size_t>(index)]).DisplayName();
    SRect const r = tabRect(index);
    float const h = static_cast<float>(r.Height());
    float const d = h / 2;
    PathMaker const outline = [r, d, index](cairo_t* cg) {
        cairo_new_path(cg);
        cairo_move_to(cg, r.Left() - d, r.Bottom());
        // The notch sits at the tab's left edge, exactly where the previous tab's point ends. The
        // first tab has no neighbour to fit and gets a straight side.
        if (index != 0) cairo_line_to(cg, r.Left(), r.Top() + d);
        cairo_line_to(cg, r.Left() - d, r.Top());
        cairo_line_to(cg, r.Right() - d, r.Top());
        cairo_line_to(cg, r.Right(), r.Top() + d);
        cairo_line_to(cg, r.Right() - d, r.Bottom());
        cairo_line_to(cg, r.Left(), r.Bottom());
        cairo_close_path(cg);
    };
    double const lift = active ? 3 : 2;
    CastShadow(dc, outline, SPoint(lift, -lift), 5, PColor::Black(), 1.0);
    PColor const fill = PColor::Gray(active ? 3 : 2);
    dc->SetFillColor(fill, 1);
    if (cairo_t* cg = dc->GetCG()) outline(cg);
    dc->FillPath();
    // Cairo's fill, clip and stroke use up the path, so the outline is laid again before the next
    // of them.
    if (cairo_t* cg = dc->GetCG()) outline(cg);
    // From here on the border, label and shine stay inside the outline, until the saved state is
    // restored on return.
    dc->ClipPath();
    dc->SetStrokeColor(PColor::Gray(8), 1);
    if (cairo_t* cg = dc->GetCG()) outline(cg);
    dc->StrokePath();

    SRect text = r;
    text.Inset(4, 0);
    text.SetTop(text.Top() + 4);
    text.DrawLineP(dc, label, 0, style.get());

    // A shine over the upper part: a large circle whose chord runs 5 points below the top.
    float const o = h / 3;
    // Without height there is no shine, and the radius below would divide by zero.
    if (o <= 0) return;
    float const width = static_cast<float>(r.Width());
    float const half = (o + width) / 2;
    // Radius of a circle from half its chord and the depth below that chord. A tab 24 high and 150
    // wide gives o 8 and half 79, so (6241 + 64) / 16, about 394; the circle's lowest point then
    // lies 13 below the tab's top.
    float const radius = (half * half + o * o) / (2 * o);
    if (cairo_t* cg = dc->GetCG()) {
        cairo_new_path(cg);
        cairo_arc(cg, r.Right() - half, r.Top() - (radius - o) + 5, radius, 0, 2 * M_PI);
    }
    dc->SetFillColor(PColor::White(), 0.3);
    dc->FillPath();
}

}  // namespace weft
