/*
 * Paints a treemap in two passes once the frames are set. Finish resets the colour chooser,
 * PrepareTreemap walks the records from the container down and evaluates each one to be drawn, and
 * DrawTreemap then paints that list in order. The split is needed because a fill depends on the
 * lowest and highest values of the whole list. Parents come before their children, so the children
 * are painted on top.
 */
#include "views/treemap/TreemapDrawingPolicy.h"

#include <algorithm>
#include <vector>

#include "foundation/graphics/DC.h"
#include "foundation/graphics/PStyle.h"
#include "foundation/graphics/StDrawingState.h"
#include "model/nodes/Node.h"
#include "model/nodes/NodeLook.h"
#include "model/nodes/NodeName.h"
#include "views/framework/LayoutInfo.h"
#include "views/framework/LayoutMap.h"
#include "views/treemap/KlxTreemapPopover.h"

namespace weft {

namespace {

// Fills with a luma below this get the yellow title, others the black one.
constexpr double kDarkFill = 0.55;

std::unique_ptr<PStyle> TitleStyle(std::string const& font, PColor const& colour) {
    return PStyle::CreateStyleFor(font, TreemapDrawingPolicy::kTitleSize, colour, false, false, false, 0, 0);
}

// The record's own fields first: most cells of a crowded treemap are too small to draw, and
// their notes need not be read.
bool Drawn(LayoutInfo const* record) {
    return record != nullptr && record->InUse() && record->TreemapWeight() != 0 &&
           !TreemapDrawingPolicy::TooSmall(record) && record->IsValid();
}

}  // namespace

TreemapDrawingPolicy::TreemapDrawingPolicy()
    : titleStyle_(TitleStyle(kTitleFont, PColor::Black())),
      lightTitleStyle_(TitleStyle(kTitleFont, PColor::Yellow())) {}

TreemapDrawingPolicy::~TreemapDrawingPolicy() = default;

// Copies the settings only. The parsed expressions and the range of values are left out, as the
// copy's own Finish makes them anew through Reset.
std::shared_ptr<DrawingPolicy> TreemapDrawingPolicy::Clone() const {
    auto copy = std::make_shared<TreemapDrawingPolicy>();
    copy->SetColorExpression(chooser_.colorExpression);
    copy->SetBorderColorExpression(chooser_.borderColorExpression);
    copy->SetTreemapColors(chooser_.StartColor(), chooser_.EndColor());
    return copy;
}

void TreemapDrawingPolicy::EditSettings(CorvelTab& tab, KlxMapView&) {
    // The pointer from Make is temporary; once shown, the pop-over keeps itself alive.
    KlxTreemapPopover::Make()->For(tab);
}

bool TreemapDrawingPolicy::TooSmall(LayoutInfo const* record) {
    return TooSmall(record->Frame());
}

template <typename Visit>
void TreemapDrawingPolicy::Walk(LayoutMap& map, LayoutInfo* record, Visit const& visit) {
    // An explicit stack keeps deeply nested notes from using up the call stack.
    std::vector<LayoutInfo*> stack{record};
    while (!stack.empty()) {
        LayoutInfo* next = stack.back();
        stack.pop_back();
        // A record that is not drawn takes its whole subtree out of the walk.
        if (!Drawn(next)) continue;
        visit(next);
        if (next->IsAlias()) continue;
        std::size_t const mark = stack.size();
        // The layout has made the record of every note large enough to draw.
        for (Node* child = next->Son(); child != nullptr; child = child->Brother())
            if (LayoutInfo* kept = map.Find(child); kept != LayoutInfo::NullObject) stack.push_back(kept);
        // The last entry is popped first, so children A, B, C are turned round to C, B, A and
        // visited as A, B, C. Only the entries above the mark move; those below are waiting
        // relatives.
        std::reverse(stack.begin() + static_cast<std::ptrdiff_t>(mark), stack.end());
    }
}

void TreemapDrawingPolicy::Finish(LayoutMap& map, Node const* container, SRect const&) {
    LayoutInfo* record = map.Get(container);
    if (!record->IsValid()) return;
    backgroundColor_ = record->GetColor("MapBackgroundColor");
    // Reset must come before PrepareTreemap: it parses the current expressions and drops the range
    // of the last drawing.
    chooser_.Reset();
    DrawTreemap(PrepareTreemap(map, record));
}

std::vector<LayoutInfo*> TreemapDrawingPolicy::PrepareTreemap(LayoutMap& map, LayoutInfo* record) {
    std::vector<LayoutInfo*> drawn;
    Walk(map, record, [this, &drawn](LayoutInfo* each) {
        chooser_.Evaluate(each);
        drawn.push_back(each);
    });
    return drawn;
}

void TreemapDrawingPolicy::DrawTreemap(std::vector<LayoutInfo*> const& drawn) {
    DC* dc = GetDC();
    for (LayoutInfo* each : drawn) {
        // Restores the drawing state at the end of each round, so one note's stroke colour does
        // not carry over to the next.
        StDrawingState saved(dc);
        SRect r = each->Frame();
        r.Inset(2, 2);
        BorderColor(each).Stroke(dc);
        r.Frame(dc);
        DrawTitle(each, r);
    }
}

PColor TreemapDrawingPolicy::ColorFor(LayoutInfo const* record) {
    return record->IsSelected() ? record->GetColor("Color") : chooser_.ColorFor(record);
}

void TreemapDrawingPolicy::DrawTitle(LayoutInfo* record, SRect const& rect) {
    DC* dc = GetDC();
    PColor const fill = ColorFor(record);
    rect.Fill(dc, fill);
    // Below either limit the cell keeps its fill but gets no title, and the name and font are not
    // looked up.
    if (rect.Height() < 12 || rect.Width() < 30) return;
    bool const dark = fill.Luma() < kDarkFill;
    PStyle const* style = dark ? lightTitleStyle_.get() : titleStyle_.get();
    std::unique_ptr<PStyle> ownFont;
    // The two shared styles cover the default font. Another font gets a style for this call alone,
    // held by ownFont because style is only a plain pointer.
    if (std::string const font = NodeLook(record->GetNode()).NameFont(); font != kTitleFont) {
        ownFont = TitleStyle(font, dark ? PColor::Yellow() : PColor::Black());
        style = ownFont.get();
    }
    std::string const name = NodeName(record->GetNode()).DisplayName();
    SRect title = rect;
    title.Inset(2, 0);
    // A note with children other than adornments keeps its title in a strip 12 high at the top, as
    // those children are painted later over the same rectangle. Other notes have the full height
    // for it.
    if (record->HasChildren() && !record->AllChildrenAreAdornments()) {
        title.SetHeight(12);
        title.DrawLineP(dc, name, 0, style);
    } else if (title.Width() > 50) {
        title.DrawP(dc, name, 0, style);
    } else {
        title.DrawLineP(dc, name, 0, style);
    }
}

}  // namespace weft
