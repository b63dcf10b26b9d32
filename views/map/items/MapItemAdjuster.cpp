/*
 * Computes where the item's fields go from the note's record, the drawing policy and the
 * rectangles of the helper base. A full pass first gives the view state its bounds and the record
 * its body rectangle, then places title, subtitle and caption. The Tab order follows them because
 * it depends on whether the subtitle ended up shown. Steps whose field, record or policy is absent
 * return without doing anything.
 */
#include "views/map/items/MapItemAdjuster.h"

#include <algorithm>

#include "views/framework/DrawingPolicy.h"
#include "views/framework/LayoutInfo.h"
#include "views/framework/ViewState.h"
#include "views/map/items/ItemField.h"
#include "views/map/items/MapItemView.h"

namespace weft {

namespace {

constexpr double kSmallestSubtitle = 3;

}  // namespace

void MapItemAdjuster::adjust() {
    ViewState* state = viewState();
    LayoutInfo* record = info();
    if (state == nullptr || record == nullptr) return;
    state->willDraw(bounds());
    record->SetDrawingRect(bodyRect());
    adjustTitlePosition();
    adjustSubtitlePosition();
    adjustCaptionPosition();
    adjustTabSequence();
    adjustColumns();
}

void MapItemAdjuster::adjustTitlePosition() {
    DrawingPolicy* policy = drawingPolicy();
    LayoutInfo* record = info();
    if (policy == nullptr || record == nullptr) return;
    SRect title = titleDrawingRect(bodyRect());
    // Kept before the height shrinks below, as centring needs the room the title had at first.
    SRect const full = title;
    double height = title.Height();
    // Where a subtitle can follow, the title takes only what the policy asks for: 24 of a
    // rectangle 60 high. Otherwise it gets the height of the whole body.
    if (canHaveSubtitle())
        height = std::min(height, policy->HeightForTitle(record, title));
    else
        height = bodyRect().Height();
    record->SetTitleHeight(height);
    title.SetHeight(height);
    if (isVerticallyCentered()) title = center(title, full);
    if (name() != nullptr) name()->SetFrame(title);
    // Runs after the ordinary frame is set, because for a separator in an outline it replaces that
    // frame.
    adjustIfSeparator(height);
}

// True only in a map, and only when nothing else claims room beside the title: no subtitle, no
// summary table with an expression, no text drawn by the policy.
bool MapItemAdjuster::isVerticallyCentered() const {
    LayoutInfo* record = info();
    DrawingPolicy* policy = drawingPolicy();
    if (record == nullptr || !isMap() || record->IsAdornment() || record->IsSeparator()) return false;
    if (!record->GetString("Subtitle").empty()) return false;
    if (record->CanHaveSummaryTable() && !record->GetString("TableExpression").empty()) return false;
    return policy == nullptr || !policy->DrawingText(record);
}

SRect MapItemAdjuster::center(SRect const& rect, SRect const& outer) {
    SRect centred = rect;
    // A title 24 high in 60 moves down by (60 - 24) / 2 = 18.
    centred.Offset(0, (outer.Height() - rect.Height()) / 2);
    return centred;
}

void MapItemAdjuster::adjustIfSeparator(double titleHeight) {
    LayoutInfo* record = info();
    if (record == nullptr || !record->IsSeparator() || !isOutline() || name() == nullptr) return;
    SRect line = bodyRect();
    line.SetLeft(line.Left() + expandWidgetRect().Width());
    line.Inset(line.Width() / 4 + 1, 2);
    double const c = (line.Height() - titleHeight) * 0.5;
    if (c > 0) line.Offset(0, 1 + c);
    line.SetHeight(line.Height() - (c + 1.5));
    name()->SetFrame(line);
}

void MapItemAdjuster::adjustSubtitlePosition() {
    ItemField* field = subtitle();
    LayoutInfo* record = info();
    if (field == nullptr || record == nullptr) return;
    SRect const rect = subtitleRect();
    field->SetFrame(rect);
    double const size = record->SubtitleTextSize();
    // The text must fit its rectangle: size 9 shows in a height of 10, size 12 is hidden.
    field->SetShown(canHaveSubtitle() && rect.Height() >= kSmallestSubtitle && size <= rect.Height() &&
                    size >= kSmallestSubtitle);
}

void MapItemAdjuster::adjustCaptionPosition() {
    ItemField* field = caption();
    if (field == nullptr) return;
    field->SetFrame(captionRect());
    field->SetShown(hasCaption());
}

void MapItemAdjuster::adjustTabSequence() {
    ItemField* title = name();
    if (title == nullptr) return;
    ItemField* under = subtitle();
    title->SetNextKeyView(under == nullptr || !under->Shown() ? caption() : under);
    if (caption() != nullptr) caption()->SetNextKeyView(title);
}

void MapItemAdjuster::adjustColumns() {
    DrawingPolicy* policy = drawingPolicy();
    if (policy != nullptr && info() != nullptr && item() != nullptr) policy->AdjustColumns(info(), *item());
}

}  // namespace weft
