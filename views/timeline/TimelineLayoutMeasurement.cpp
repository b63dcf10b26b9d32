/*
 * Turns the dates and title of a timeline note into a box on the view, in two steps. Measure fills
 * the record from the timeline, fits the title and leaves a frame near the top of the view;
 * YPosition then asks the band list for a free y, and Update moves frame, text and view down by
 * it. Measure therefore has to come first, and again before another YPosition, because the move
 * adds to where the frame already is. The record being dragged keeps its frame through both steps.
 * The timeline and the layout map are fetched through the policy at each call.
 */
#include "views/timeline/TimelineLayoutMeasurement.h"

#include <algorithm>
#include <cmath>

#include "model/nodes/Node.h"
#include "views/framework/ItemViews.h"
#include "views/framework/LayoutInfo.h"
#include "views/framework/LayoutMap.h"
#include "views/framework/TimelineInfo.h"
#include "views/framework/TitleMeasures.h"
#include "views/timeline/TimelineBand.h"
#include "views/timeline/TimelineBandInfo.h"
#include "views/timeline/TimelineLayoutPolicy.h"

namespace weft {

namespace {

constexpr double kBadgeRoom = 16;

// The line breaks keep the parts apart, so a font name ending in a digit cannot run into the size
// that follows it.
std::string KeyFor(SFont const& font) {
    return font.Name() + '\n' + std::to_string(font.GetSize()) + '\n' + std::to_string(font.GetStyle());
}

}  // namespace

TimelineInfo* TimelineLayoutMeasurement::Timeline() const {
    return policy_->GetTimeline();
}

LayoutMap& TimelineLayoutMeasurement::Layout() const {
    return policy_->GetLayout();
}

double TimelineLayoutMeasurement::ViewMargin() const {
    TimelineInfo const* timeline = Timeline();
    return timeline != nullptr ? timeline->ViewMargin() : 32;
}

// Needs a timeline. The missing date is tested before the range, so an undated note answers -1 and
// never -2.
int TimelineLayoutMeasurement::TimelineItemType(LayoutInfo const* record) const {
    TimelineInfo const* timeline = Timeline();
    if (timeline->HasNoDate(record)) return -1;
    if (timeline->IsOutOfRange(record)) return -2;
    return timeline->EffectiveStart(record) == timeline->EffectiveEnd(record) ? 1 : 0;
}

void TimelineLayoutMeasurement::InitializeInfo(LayoutInfo* record) const {
    TimelineInfo const* timeline = Timeline();
    record->SetVisible(true);
    record->SetInside(false);
    record->SetArrowSize(static_cast<float>(policy_->ArrowSize()));
    record->SetInUse(true);
    record->SetTextSize(record->OutlineTextSize(12));
    record->Locked(policy_->Locked() || record->GetBoolean("ReadOnly"));
    int const kind = TimelineItemType(record);
    record->SetTimelineItemType(kind);
    double const x = timeline->XPosition(record);
    record->SetTimelineX(x);
    // What XEnd gives serves as a width: the frame's right edge below is x plus this value, not
    // the value itself.
    record->SetTimelineSpanWidth(timeline->XEnd(record));
    double width = record->TimelineSpanWidth();
    // Just the frame is widened; the stored span width stays true to the dates. With a least width
    // of 40, a span of 3 points is stored as 3 and gets a frame 40 wide.
    if (!record->IsAdornment()) width = std::max(width, policy_->MinWidth());
    record->SetLinkable(kind >= 0 && !record->IsAdornment());
    // The 20 point height is provisional: Measure replaces it with the title's. A dragged record
    // keeps the frame the tracker gave it.
    if (!policy_->IsDragging(record)) record->SetFrame(SRect(x, 20, x + width, 40));
    record->SetTextRect(record->Frame());
}

SRect TimelineLayoutMeasurement::CalculateTextRect(LayoutInfo const* record, SFont const& font) const {
    auto [known, made] = lines_.try_emplace(KeyFor(font), 0);
    // The height is worked out when a font is first met and cut to whole points: 10.6 + 2.7 + 0
    // gives 13.
    if (made) known->second = std::trunc(font.Ascent() + font.Descent() + font.Leading());
    double const line = known->second;
    SRect rect = record->TextRect();
    rect.SetHeight(line);
    std::string const name = record->DisplayName();
    TitleMeasures& measures = TitleMeasures::OnThisThread();
    double const needed = std::max(measures.Width(font, name, rect), policy_->MinWidth());
    // A title that fits on one line narrows the rect to its own width, though not below the least
    // width. A longer one keeps the width and grows in height. Measure takes over the top and
    // height of the result, not its width.
    if (rect.Width() >= needed) {
        rect.SetWidth(needed);
        rect.SetHeight(line);
    } else {
        rect.SetHeight(measures.NeededHeight(font, name, rect));
    }
    return rect;
}

void TimelineLayoutMeasurement::Measure(LayoutInfo* record) const {
    if (!record->IsValid()) return;
    InitializeInfo(record);
    double const badgeRoom = record->HasBadge() ? kBadgeRoom : 0;
    SRect title = CalculateTextRect(record, policy_->GetFont(record));
    // This height holds until PositionAdornment stretches the adornment over the bands.
    if (record->IsAdornment()) {
        record->SetTimelineHeight(100);
        record->SetTimelineY(0);
        title.SetTop(0);
        title.SetHeight(100);
    }
    // A dragged frame was not reset by InitializeInfo and still includes the margin; going on
    // would inflate it again at each pass.
    if (policy_->IsDragging(record)) return;
    SRect frame = record->Frame();
    frame.SetHeight(title.Height());
    frame.Offset(0, title.Top() - frame.Top());
    SRect text = frame;
    text.SetLeft(text.Left() + badgeRoom);
    text.SetRight(text.Right() - 16);
    record->SetTextRect(text);
    double const half = ViewMargin() / 2;
    // Half the view margin goes on each side: with a margin of 32, a box from x 100 to 180 becomes
    // a frame from 84 to 196. The tracker adds the same half back when it turns a frame's left
    // into a date.
    frame.Inflate(half, half);
    record->SetFrame(frame);
    record->SetTimelineHeight(frame.Height());
}

double TimelineLayoutMeasurement::YPosition(LayoutInfo* record, TimelineBand const& band) const {
    if (policy_->IsDragging(record)) return record->TimelineY();
    if (record->IsAdornment()) return 0;
    double const top = policy_->Bands().TopOfBand(band);
    // The wider of the two counts, so a short span whose box was widened still claims the room its
    // box takes.
    double const width = std::max(Timeline()->Width(record), record->Frame().Width());
    double const y = policy_->Bands().FreeY(record, width, top, record->TimelineHeight());
    Update(record, y);
    return y;
}

// Moves by y rather than to y, so a second call without a new Measure would shift the box twice.
void TimelineLayoutMeasurement::Update(LayoutInfo* record, double y) const {
    record->SetTimelineY(y);
    record->OffsetFrame(0, y);
    SRect text = record->TextRect();
    text.Offset(0, y);
    record->SetTextRect(text);
    if (ItemView* view = record->View()) view->SetFrame(record->Frame());
}

double TimelineLayoutMeasurement::AdornmentHeight(SRect const& rect) const {
    LayoutMap const& layout = Layout();
    int const last = static_cast<int>(layout.TimelineBands().size()) - 1;
    return TimelineBandInfo(last, layout, rect, Timeline()->GetFont()).GetRect().Bottom();
}

// Moves the frame's top to 0 and changes its height; x and width stay as the dates set them.
void TimelineLayoutMeasurement::PositionAdornment(LayoutInfo* record, SRect const& rect) const {
    double const height = AdornmentHeight(rect);
    record->SetTimelineHeight(height);
    record->SetTimelineY(0);
    SRect frame = record->Frame();
    frame.Offset(0, -frame.Top());
    frame.SetHeight(height);
    record->SetFrame(frame);
}

}  // namespace weft
