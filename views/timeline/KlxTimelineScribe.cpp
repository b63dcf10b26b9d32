/*
 * Paints what surrounds the notes of a timeline into dc_: tinted areas, band stripes, grid,
 * markers and drag guides. Horizontal positions, colours and band ends are read from the layout's
 * TimelineInfo and its records, and the bottom edge from frame_, so SetDC, SetFrame and a finished
 * layout have to come before drawing. DrawBackground belongs ahead of the rest, because its fills
 * would otherwise go over stripes and lines. Bands are addressed by index from 0, and BandInfo
 * makes a new description each time one is drawn or highlighted.
 */
#include "views/timeline/KlxTimelineScribe.h"

#include <algorithm>
#include <cmath>

#include "foundation/graphics/DC.h"
#include "foundation/graphics/PStyle.h"
#include "foundation/graphics/SLine.h"
#include "foundation/graphics/StDrawingState.h"
#include "views/framework/LayoutInfo.h"
#include "views/framework/LayoutMap.h"
#include "views/framework/TimelineInfo.h"
#include "views/timeline/TimelineBandInfo.h"

namespace weft {

namespace {
// How far apart two dates may stand on screen and still share a guide.
constexpr double kGuideSlack = 1.1;
}  // namespace

TimelineInfo& KlxTimelineScribe::Timeline() const {
    return layout_->GetTimeline();
}

// The area is two margins wider than the timeline itself: with XStart 200, Width 1000 and Margin
// 20 it runs from 200 to 1240.
SRect KlxTimelineScribe::Bounds() const {
    TimelineInfo const& timeline = Timeline();
    return SRect(timeline.XStart(), 0, timeline.XStart() + timeline.Width() + 2 * timeline.Margin(),
                 frame_.Bottom());
}

// Both limits are exclusive: a text size of 8 gives 20, sizes 9 and 16 give 28, and 17 gives 36.
double KlxTimelineScribe::LabelSize() const {
    double const size = Timeline().DrawingTextSize();
    if (size > 16) return 36;
    return size > 8 ? 28 : 20;
}

std::unique_ptr<PStyle> KlxTimelineScribe::CreateLabelStyle(PColor const& colour) const {
    return PStyle::CreateStyleFor(Timeline().GetFont().Name(), LabelSize(), colour, false, false, false, 0,
                                  0);
}

void KlxTimelineScribe::DrawNoDate() {
    TimelineInfo const& timeline = Timeline();
    SRect const area(timeline.XNoDate(), 0, timeline.XOutOfRange(), frame_.Bottom());
    area.Fill(dc_, NoDateColor());
    area.DrawP(dc_, "NO DATE", 1, CreateLabelStyle(NoDateColor()).get());
}

void KlxTimelineScribe::DrawOutOfRange() {
    TimelineInfo const& timeline = Timeline();
    // This area ends at XStart, where Bounds begins, so the undated, out-of-range and dated areas
    // adjoin from left to right.
    SRect const area(timeline.XOutOfRange(), 0, timeline.XStart(), frame_.Bottom());
    area.Fill(dc_, OutOfRangeColor(), 0.5);
    area.DrawP(dc_, "OUT OF RANGE", 1, CreateLabelStyle(OutOfRangeColor()).get());
}

void KlxTimelineScribe::DrawBackground() {
    DrawNoDate();
    DrawOutOfRange();
    Bounds().Fill(dc_, Timeline().BackgroundColor(), 0.25);
}

// The count is that of the band ends recorded in the layout, so a layout that recorded none shows
// no stripes.
int KlxTimelineScribe::NumberOfBands() const {
    return static_cast<int>(Timeline().BandEnds().size());
}

TimelineBandInfo KlxTimelineScribe::BandInfo(int band) const {
    SFont font = Timeline().GetFont();
    font.SetSize(LabelSize());
    return TimelineBandInfo(band, *layout_, Bounds(), font);
}

void KlxTimelineScribe::DrawBands(PColor const& colour) {
    for (int band = 0; band < NumberOfBands(); ++band) DrawBand(BandInfo(band), colour);
}

void KlxTimelineScribe::DrawBand(TimelineBandInfo const& band, PColor const& colour) {
    StDrawingState saved(dc_);
    band.GetRect().Fill(dc_, band.Which() % 2 == 0 ? colour : colour.Mix(Timeline().TimelineColor(), 0.5));
    band.LabelRect().DrawP(dc_, band.Label(), 0, CreateLabelStyle(Timeline().BandLabelColor()).get());
}

void KlxTimelineScribe::DrawGrid() {
    NoDateColor().Darker(0.5).Stroke(dc_);
    SRect const bounds = Bounds();
    for (double x : Timeline().GridPositions()) SLine::Draw(dc_, x, bounds.Top(), x, bounds.Bottom());
}

void KlxTimelineScribe::DrawTimelineMarker(LayoutInfo const* record) {
    // Undated and out-of-range notes stand left of XStart, so the last test leaves them without a
    // marker.
    if (record == nullptr || !record->Visible() || record->TimelineX() < Timeline().XStart()) return;
    if (!record->GetBoolean("TimelineMarker") && !record->IsSelected()) return;
    StDrawingState saved(dc_);
    record->GetColor("Color2").Stroke(dc_, 0.3);
    // Truncation puts the line on a whole coordinate: a TimelineX of 120.7 with a margin of 8
    // gives 128.
    double const x = std::trunc(record->TimelineX() + ViewMargin());
    SLine::Draw(dc_, x, record->Bounds().Bottom() + 1, x, Bounds().Bottom());
}

void KlxTimelineScribe::DrawGuides() {
    DrawStartGuides();
    DrawEndGuides();
}

// The note being dragged: the one whose item tracks a press.
LayoutInfo const* KlxTimelineScribe::GuideRecord() const {
    // Apply goes on through the remaining records after a match, so the null test is what keeps
    // the first one.
    LayoutInfo const* guide = nullptr;
    layout_->Apply([&guide](LayoutInfo* record) {
        if (guide == nullptr && record->IsValid() && record->Tracking() != 0) guide = record;
    });
    return guide;
}

void KlxTimelineScribe::DrawStartGuides() {
    LayoutInfo const* guide = GuideRecord();
    if (guide == nullptr) return;
    double const x = guide->TimelineX();
    double top = guide->TimelineY();
    double bottom = guide->TimelineY() + guide->TimelineHeight();
    // The line spans from the highest bottom edge to the lowest top edge. Notes at 100 to 130 and
    // 200 to 230 give 130 and 200, the gap between them. With no partner, both values are the
    // dragged note's own edges.
    layout_->Apply([&](LayoutInfo* record) {
        if (!record->IsValid() || std::abs(record->TimelineX() - x) > kGuideSlack) return;
        bottom = std::min(bottom, record->TimelineY() + record->TimelineHeight());
        top = std::max(top, record->TimelineY());
    });
    DrawGuide(x, bottom, top);
}

void KlxTimelineScribe::DrawEndGuides() {
    LayoutInfo const* guide = GuideRecord();
    if (guide == nullptr || guide->TimelineSpanWidth() == 0) return;
    double const end = guide->TimelineX() + guide->TimelineSpanWidth();
    double lowest = guide->TimelineY();
    double highest = guide->TimelineY();
    // Here only the tops count. With no other span ending there, lowest and highest stay equal and
    // DrawGuide draws nothing. An end at 301 joins one at 300, but an end at 302 is past the
    // slack.
    layout_->Apply([&](LayoutInfo* record) {
        if (!record->IsValid() || record->TimelineSpanWidth() <= 0) return;
        if (std::abs(record->TimelineX() + record->TimelineSpanWidth() - end) > kGuideSlack) return;
        lowest = std::min(lowest, record->TimelineY());
        highest = std::max(highest, record->TimelineY());
    });
    DrawGuide(end, lowest, highest);
}

void KlxTimelineScribe::DrawGuide(double x, double from, double to) {
    if (from == to || dc_ == nullptr) return;
    StDrawingState saved(dc_);
    PColor::GuideColor().Stroke(dc_);
    dc_->PenSize(1);
    SLine::Draw(dc_, x, from, x, to);
}

PColor KlxTimelineScribe::BandLabelColor(PColor const& colour, int band) const {
    // The step lies between five bands, darkened by 0.15, and six, darkened by 0.05.
    double const darker = NumberOfBands() < 6 ? 0.15 : 0.05;
    PColor const base = band % 2 == 0 ? colour : colour.Mix(Timeline().TimelineColor(), 0.5);
    return base.Darker(darker);
}

void KlxTimelineScribe::DrawLabel(int band, PColor const& colour) {
    TimelineBandInfo const info = BandInfo(band);
    info.LabelRect().DrawP(dc_, info.Label(), 0, CreateLabelStyle(colour).get());
}

// A negative index stands for no band, here and in UnHighlightBand.
void KlxTimelineScribe::HighlightBand(int band) {
    if (band >= 0) DrawLabel(band, PColor::BrightRed());
}

void KlxTimelineScribe::UnHighlightBand(int band) {
    if (band >= 0) DrawLabel(band, BandLabelColor(Timeline().TimelineColor(), band));
}

}  // namespace weft
