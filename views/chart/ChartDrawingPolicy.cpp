/*
 * Draws the boxes of a chart and the elbow lines that join them. The rectangles inside a box form
 * a chain in which checkbox, icon, link widget, badge and title each start from the one before, so
 * changing one moves those after it. The expand widget hangs from the right edge instead. DrawNode
 * paints one box from these rectangles, while Finish works on the whole layout map and draws the
 * lines between boxes. Both draw to the DC that GetDC() gives, and the painting methods save its
 * state before they change it.
 */
#include "views/chart/ChartDrawingPolicy.h"

#include <libintl.h>

#include <algorithm>
#include <cmath>
#include <unordered_map>
#include <vector>

#include "foundation/graphics/DC.h"
#include "foundation/graphics/Gradient.h"
#include "foundation/graphics/PNGImage.h"
#include "foundation/graphics/PStyle.h"
#include "foundation/graphics/SLine.h"
#include "foundation/graphics/StDrawingState.h"
#include "model/nodes/Node.h"
#include "model/nodes/NodeLook.h"
#include "model/nodes/NodeName.h"
#include "views/framework/LayoutInfo.h"
#include "views/framework/LayoutMap.h"
#include "views/map/items/MapItemPart.h"

namespace weft {

namespace {

struct ChartImages {
    PNGImage right{"chartright.png"};
    PNGImage down{"chartdown.png"};
    PNGImage trans{"charttrans.png"};
};

// Shared by every chart policy and kept for the life of the program.
ChartImages& Images() {
    static auto* images = new ChartImages();
    return *images;
}

}  // namespace

ChartDrawingPolicy::ChartDrawingPolicy() {
    Images();
}

// Only the checkbox flag is carried over; the rest of the copy is as the constructor leaves it.
std::shared_ptr<DrawingPolicy> ChartDrawingPolicy::Clone() const {
    auto copy = std::make_shared<ChartDrawingPolicy>();
    copy->useCheckbox_ = useCheckbox_;
    return copy;
}

double ChartDrawingPolicy::TextSize(Node const* note) const {
    return NodeLook(note).OutlineTextSize(DrawingPolicy::TextSize());
}

PColor ChartDrawingPolicy::ChooseTextColor(Node const* note, PColor const&) const {
    return NodeLook(note).GetOutlineTextColor();
}

void ChartDrawingPolicy::FontSizeFactor(Node const* note, int size) const {
    if (note != nullptr) NodeFacade(note).SetLong("OutlineTextSize", size);
}

std::string ChartDrawingPolicy::MoveToFrontTitle() const {
    return gettext("Move To First");
}

std::string ChartDrawingPolicy::SendToBackTitle() const {
    return gettext("Move To Last");
}

// ChartLayoutPolicy::CalcSize starts a frame 2 higher than its text size, and the same 2 come off
// here: a frame of 34 leaves 32.
double ChartDrawingPolicy::HeightForTitle(LayoutInfo const* record, SRect const&) const {
    return record->Frame().Height() - 2;
}

// The side is the whole part of the text size, at most 48: 13.7 gives 13 and 60 gives 48. Under 8
// the rectangle is empty both ways. With checkboxes off it has height but no width, so the icon
// starts at the left edge.
SRect ChartDrawingPolicy::CheckboxRect(LayoutInfo const* record, SRect const& r) const {
    double const size = std::trunc(record->TextSize());
    if (size < 8) return SRect(r.Left(), r.Top(), r.Left(), r.Top());
    double const side = std::min(size, 48.0);
    return SRect(r.Left(), r.Top(), r.Left() + (useCheckbox_ ? side : 0), r.Top() + side);
}

// The icon is 16 square. With checkboxes on it stands 2 past the box, so a box 13 wide puts it 15
// from the left.
SRect ChartDrawingPolicy::IconRect(LayoutInfo const* record, SRect const& r) const {
    SRect box = CheckboxRect(record, r);
    if (useCheckbox_) box.Offset(std::trunc(box.Width() + 2), 0);
    return SRect(box.Left(), box.Top(), box.Left() + 16, box.Top() + 16);
}

SRect ChartDrawingPolicy::LinkWidgetRect(LayoutInfo const* record, SRect const& r) const {
    SRect const icon = IconRect(record, r);
    double const left = icon.Left() + icon.Width();
    double const height = r.Height() <= 12 ? std::trunc(r.Height()) : 12;
    return SRect(left, r.Top(), left + 12, r.Top() + height);
}

SRect ChartDrawingPolicy::BadgeRect(LayoutInfo const* record, SRect const& r) const {
    double const left = LinkWidgetRect(record, r).Right() + 1;
    return SRect(left, r.Top(), left + 16, r.Top() + std::min(16.0, r.Height()));
}

// Adding up the chain, the title starts 16 + 12 + 1 + 16 = 45 from the left without a checkbox,
// and 60 with one of side 13. A separator then loses a quarter of the remaining width on either
// side and keeps the middle half.
SRect ChartDrawingPolicy::TitleRect(LayoutInfo const* record, SRect const& r) const {
    SRect title = r;
    title.SetLeft(BadgeRect(record, r).Right());
    if (record->IsSeparator()) title.Inset(title.Width() / 4, 0);
    return title;
}

SRect ChartDrawingPolicy::TitleDrawingRect(LayoutInfo const* record, SRect const& rect) const {
    return TitleRect(record, rect);
}

// Centred on the box's height and 16 high however tall the box is, so it does not depend on the
// title or the checkbox.
SRect ChartDrawingPolicy::WidgetRect(LayoutInfo const*, SRect const& r) const {
    double const centre = r.Center().y;
    return SRect(r.Right() - kWidgetWidth, centre - 8, r.Right(), centre + 8);
}

// The first term comes to the box's left edge less 32, the second to half the title's width; the
// smaller is the shift. Without a checkbox, a box from 100 to 300 has a title 155 wide, so the
// shift is min(68, 77) = 68. A box starting at 10 gives -22 and moves the rectangle left.
SRect ChartDrawingPolicy::HoverRect(LayoutInfo const* record, SRect const& r) const {
    double const d =
        std::min(std::trunc(r.Right() - (r.Width() + 32)), std::trunc(TitleRect(record, r).Width() / 2));
    SRect hover = DrawingPolicy::HoverRect(record, r);
    hover.Offset(d, -32);
    return hover;
}

// Counts the boxes to join under each parent, then walks down from the container with a stack of
// its own, so a deep tree does not deepen the call stack.
void ChartDrawingPolicy::Finish(LayoutMap& map, Node const* container, SRect const&) {
    auto const joined = [](LayoutInfo const* kid) {
        return kid->IsValid() && !kid->GetNode()->IsAdornment() && kid->Visible() && kid->InUse();
    };
    // How many children of each parent have a box to join: a walk over a parent's children stops
    // at the last of them, where the root of a chart may have a hundred thousand children and
    // only those near the view have records.
    std::unordered_map<Node const*, std::size_t> boxes;
    map.Apply([&](LayoutInfo* kid) {
        if (joined(kid)) ++boxes[kid->GetNode()->Father()];
    });
    // Each box is joined to its parent before the parent's later children and their boxes.
    std::vector<Node const*> stack{container};
    while (!stack.empty()) {
        Node const* parent = stack.back();
        stack.pop_back();
        LayoutInfo const* record = map.Find(parent);
        auto const left = boxes.find(parent);
        // A parent without an entry has no box to join below it, so its children are not visited
        // at all.
        if (!record->IsValid() || !record->Expanded() || left == boxes.end()) continue;
        std::size_t const mark = stack.size();
        for (Node* child = parent->Son(); child != nullptr && left->second > 0; child = child->Brother()) {
            LayoutInfo const* kid = map.Find(child);
            if (!joined(kid)) continue;
            // Lowering the count is what ends the walk: if 3 of 100,000 children have boxes and
            // they come first, only 3 children are looked at.
            --left->second;
            // A hidden parent, as the layout makes the root, gets no lines, but its children are
            // still pushed so that the lines further down are drawn.
            if (record->Visible()) DrawChartLine(record, kid);
            stack.push_back(child);
        }
        // The stack gives back its last entry first, so this parent's slice is turned round to
        // bring its first child out next. Entries below the mark belong to earlier parents and
        // keep their order.
        std::reverse(stack.begin() + static_cast<std::ptrdiff_t>(mark), stack.end());
    }
}

// Three strokes with the bend halfway between the boxes: from a parent's right edge at (100, 20)
// to a child's left edge at (140, 60), the line goes through (120, 20) and (120, 60).
void ChartDrawingPolicy::DrawChartLine(LayoutInfo const* parent, LayoutInfo const* child) {
    DC* dc = GetDC();
    SPoint const a = parent->Frame().MidRight();
    SPoint const b = child->Frame().MidLeft();
    double const m = (a.x + b.x) / 2;
    StDrawingState saved(dc);
    PColor::Gray(4).Stroke(dc);
    SLine::Draw(dc, a.x, a.y, m, a.y);
    SLine::Draw(dc, m, a.y, m, b.y);
    SLine::Draw(dc, m, b.y, b.x, b.y);
}

void ChartDrawingPolicy::DrawNode(LayoutInfo* record, SRect const& rect, LayoutMap&, unsigned char expanded) {
    DC* dc = GetDC();
    StDrawingState saved(dc);
    SRect const text = record->TextRect().IsEmpty() ? rect : record->TextRect();
    bool const selected = record->IsSelected();
    PColor const background = GetBackgroundColor(record);
    // The background goes down first because the parts drawn after it lie on top of it.
    background.Fill(dc);
    background.Stroke(dc);
    if (!record->IsSeparator()) {
        DrawIcon(record->GetNode(), IconRect(record, text), selected);
        DrawInternalLine(record, rect);
        DrawBadge(record, BadgeRect(record, rect), selected);
        DrawWidget(record, text);
        DrawCheckbox(record, text, record->Highlight());
        DrawSelectionHighlight(record, rect, selected);
        DrawHighlight(record, rect);
    } else {
        DrawSeparator(record, text, selected);
    }
    DrawExpandWidget(record, rect, expanded != 0, record->Highlight());
}

void ChartDrawingPolicy::DrawExpandWidget(LayoutInfo const* record, SRect const& rect, bool expanded,
                                          bool highlighted) {
    // An alias gets no expand widget even when it is a container.
    if (!record->IsContainer() || record->IsAlias()) return;
    DC* dc = GetDC();
    StDrawingState saved(dc);
    ChartImages& images = Images();
    // Highlighting wins over the open or closed state, so a highlighted widget looks the same in
    // both.
    PNGImage& image = highlighted ? images.trans : expanded ? images.down : images.right;
    image.Draw(dc, WidgetRect(record, rect));
}

void ChartDrawingPolicy::DrawWidget(LayoutInfo const* record, SRect const& r) {
    if (record->IsSelected())
        DrawLinkWidget(record, r, false);
    else if (record->GetBoolean("OutlineColorSwatch"))
        DrawSwatch(record, LinkWidgetRect(record, r));
}

void ChartDrawingPolicy::DrawInternalLine(LayoutInfo const* record, SRect const& rect) {
    DC* dc = GetDC();
    if (dc == nullptr) return;
    StDrawingState saved(dc);
    PColor::Gray(6).Stroke(dc);
    dc->Dash(2);
    Node const* first = record->Son();
    // Only the first child is looked at: when it is an adornment, the note counts as having no
    // children here. ChartLayoutPolicy::Measure makes the same test.
    bool const children = first != nullptr && !first->IsAdornment();
    SRect r = rect;
    r.SetRight(r.Right() - kWidgetWidth);
    SRect title = TitleDrawingRect(record, rect);
    title.SetRight(title.Right() - kWidgetWidth);
    SRect const icon = IconRect(record, rect);
    double const guide = title.Left() - 4;
    SLine::Draw(dc, icon.Right(), icon.Center().y, guide, icon.Center().y);
    // Up to twice the text size, 32 for text of 16, the box counts as a single line, and a guide
    // runs from the title's end to the expand widget if the title leaves room. A higher box gets a
    // guide down the title's left side and, with children, a bracket round the title.
    if (rect.Height() <= 2 * record->TextSize()) {
        double const width = record->RecordedTitleWidth();
        if (width != 0 && children && title.Left() + width <= r.Right())
            SLine::Draw(dc, title.Left() + width, r.Center().y, r.Right(), r.Center().y);
    } else if (rect.Height() >= 14) {
        SLine::Draw(dc, guide, title.Top(), guide, title.Bottom());
        if (children) {
            // The middle of the expand widget's column: in a box ending at 200 the title was cut
            // to 184, so this is 192. The upright is broken from 4 above the centre to 5 below it,
            // where the widget stands.
            double const m = title.Right() + kWidgetWidth / 2;
            double const centre = title.Center().y;
            SLine::Draw(dc, guide, title.Top(), m, title.Top());
            SLine::Draw(dc, m, title.Top(), m, centre - 4);
            SLine::Draw(dc, m, centre + 5, m, title.Bottom());
            SLine::Draw(dc, m, title.Bottom(), title.Right() - 4, title.Bottom());
        }
    }
}

void ChartDrawingPolicy::DrawCheckbox(LayoutInfo const* record, SRect const& r, bool highlighted) {
    if (!useCheckbox_ || record->IsSeparator()) return;
    SRect const box = CheckboxRect(record, r);
    if (!box.IsEmpty()) DoDrawCheckbox(GetDC(), box, record->GetBoolean("Checked"), highlighted);
}

void ChartDrawingPolicy::DoDrawCheckbox(DC* dc, SRect const& c, bool checked, bool highlighted) {
    if (dc == nullptr) return;
    StDrawingState saved(dc);
    double const h = c.Height();
    SRect b = c;
    b.Inset(2, 2);
    PColor::Black().Stroke(dc);
    dc->PenSize(1);
    // Filled before it is framed, so the fill does not cover the inner half of the frame.
    b.Fill(dc, highlighted ? PColor::Gray(5) : PColor::White());
    b.Frame(dc);
    // A highlighted box shows the mark whether or not it is checked; the grey fill sets it apart.
    if (!highlighted && !checked) return;
    auto style = PStyle::CreateStyleFor("HelveticaNeue", std::trunc(h + 2), PColor::BrightRed(), false, false,
                                        false, 0, 0);
    // The mark uses the whole rectangle rather than the inset one, raised by 2, in type 2 larger
    // than the box: 18 for a side of 16.
    SRect mark = c;
    mark.Offset(0, -2);
    mark.DrawP(dc, "✓", 0, style.get());
}

// Called for unselected notes too, because it also stores the title's rectangle in the record.
void ChartDrawingPolicy::DrawSelectionHighlight(LayoutInfo* record, SRect const& rect, bool selected) {
    StDrawingState saved(GetDC());
    SRect const title = TitleDrawingRect(record, rect);
    record->SetTextRect(title);
    if (selected) HighlightRect(record, title, Active());
}

void ChartDrawingPolicy::HighlightRect(LayoutInfo const* record, SRect const& r, bool active) {
    DC* dc = GetDC();
    StDrawingState saved(dc);
    if (!active) {
        r.Frame(dc);
        return;
    }
    // The colour fades from a quarter opaque at the top to clear at the bottom, so what was drawn
    // underneath still shows.
    PColor c1 = record->GetColor("Color");
    c1.SetAlpha(0.25);
    PColor c2 = c1;
    c2.SetAlpha(0);
    Gradient(c1, c2, r, r.MidTop(), r.MidBottom()).Draw(dc);
}

void ChartDrawingPolicy::DrawHighlight(LayoutInfo const* record, SRect const& rect) {
    KlxPartCode const part = record->HighlightedPart();
    DC* dc = GetDC();
    if (part == kNoPart || dc == nullptr) return;
    StDrawingState saved(dc);
    PColor::GuideColor().Stroke(dc);
    dc->PenSize(3);
    // Before and after are the title's top and bottom edges. Into is its right edge, since a chart
    // places children in the column to the right.
    SRect const t = TitleRect(record, rect);
    if (part == kDropBeforePart)
        SLine::Draw(dc, t.Left(), t.Top(), t.Right(), t.Top());
    else if (part == kDropAfterPart)
        SLine::Draw(dc, t.Left(), t.Bottom(), t.Right(), t.Bottom());
    else if (part == kDropIntoPart)
        SLine::Draw(dc, t.Right(), t.Top(), t.Right(), t.Bottom());
}

void ChartDrawingPolicy::DrawSeparator(LayoutInfo const* record, SRect const& r, bool selected) {
    DC* dc = GetDC();
    StDrawingState saved(dc);
    NodeLook const look(record->GetNode());
    PColor const colour = record->GetColor("Color");
    colour.Fill(dc);
    colour.Stroke(dc);
    PColor background = PColor::White();
    if (record->GetString("OutlineBackgroundColor") != "automatic")
        background = look.GetOutlineBackgroundColor();
    SRect s = r;
    s.SetLeft(s.Left() + kWidgetWidth);
    if (selected) HighlightRect(record, s, Active());
    SLine::Draw(dc, s.Left(), s.Center().y, s.Right(), s.Center().y);
    // An untitled separator is the line alone.
    if (NodeName(record->GetNode()).IsUntitled()) return;
    // A titled one gets a box over the middle half, 100 wide for a line of 200, whose fill hides
    // the line behind it.
    SRect box = s;
    box.Inset(std::trunc(s.Width() / 4), 0);
    box.Frame(dc);
    box.Inset(1, 1);
    box.Fill(dc, background);
    // The fill has covered the middle of the first highlight, so it is drawn again inside the box.
    if (selected) HighlightRect(record, box, Active());
}

}  // namespace weft
