/*
 * Turns dates into x positions and back for a timeline, and takes the colours and font it is drawn
 * with from the container. The range, the attribute names and the width must be set before a
 * position is asked for. Each question reads the note's dates by attribute name and sorts the note
 * as undated, out of range or dated; only a dated one is scaled, by its seconds from First over
 * the whole span, while the others go to fixed areas at the left.
 */
#include "views/framework/TimelineInfo.h"

#include "model/attributes/DocumentSettings.h"
#include "model/nodes/NodeFacade.h"
#include "views/framework/LayoutInfo.h"

namespace weft {

void TimelineInfo::Initialize() {
    xNoDate_ = 0;
    xOutOfRange_ = 200;
    xStart_ = 400;
    margin_ = 10;
    viewMargin_ = 32;
    minWidth_ = 150;
    if (width_ == 0) width_ = 1000;
}

void TimelineInfo::For(Node const* container) {
    if (container == nullptr) {
        backgroundColor_ = PColor::White();
        timelineColor_ = PColor(std::string("#cccccc"));
        bandLabelColor_ = PColor::Black();
        bandLabelColor_.SetAlpha(0.25);
        gridColor_ = PColor::White();
        return;
    }
    NodeFacade const facade(container);
    backgroundColor_ = facade.GetColor("MapBackgroundColor");
    timelineColor_ = facade.GetColor("TimelineColor");
    bandLabelColor_ = facade.GetColor("TimelineBandLabelColor");
    // The attribute is a percentage: 25 gives the alpha of 0.25 that is used without a container.
    bandLabelColor_.SetAlpha(static_cast<double>(facade.GetLong("TimelineBandLabelOpacity")) / 100);
    gridColor_ = facade.GetColor("TimelineGridColor");
    DocumentSettings const* settings = facade.GetPreferences();
    SetFont(
        std::make_unique<SFont>(settings != nullptr ? settings->GetString("MapFont") : std::string(), 18));
}

void TimelineInfo::SetFont(std::unique_ptr<SFont> font) {
    if (font != font_) font_ = std::move(font);
}

SFont TimelineInfo::GetFont() const {
    return font_ ? *font_ : SFont("HelveticaNeue", 11);
}

STime TimelineInfo::StartOf(Node const* note) const {
    return NodeFacade(note).GetDate(StartAttribute());
}

STime TimelineInfo::Clamped(STime const& date) const {
    // "Never" passes through unclamped, so that EffectiveEnd and others can still tell a missing
    // date.
    if (date.IsNever()) return date;
    if (date < First()) return First();
    if (date > Last()) return Last();
    return date;
}

STime TimelineInfo::EffectiveStart(LayoutInfo const* record) const {
    return Clamped(record->GetDate(StartAttribute()));
}

STime TimelineInfo::EffectiveEnd(LayoutInfo const* record) const {
    STime const end = record->GetDate(EndAttribute());
    return end.IsNever() ? EffectiveStart(record) : Clamped(end);
}

bool TimelineInfo::HasNoDate(Node const* note) const {
    return StartOf(note).IsNever();
}

bool TimelineInfo::HasNoDate(LayoutInfo const* record) const {
    return HasNoDate(record->GetNode());
}

// A note that only overlaps the range is not out of it: with a range of 10 to 20 March, one of 5
// to 12 March is in and one of 1 to 5 March is out.
bool TimelineInfo::IsOutOfRange(Node const* note) const {
    STime const start = StartOf(note);
    if (start.IsNever()) return false;
    if (start > Last()) return true;
    STime end = NodeFacade(note).GetDate(EndAttribute());
    if (end.IsNever()) end = start;
    return end < First();
}

bool TimelineInfo::IsOutOfRange(LayoutInfo const* record) const {
    return IsOutOfRange(record->GetNode());
}

double TimelineInfo::XPosition(LayoutInfo const* record) const {
    if (HasNoDate(record)) return XNoDate() + Margin();
    if (IsOutOfRange(record)) return XOutOfRange() + Margin();
    if (Last() < First()) return XStart() + Margin();
    double span = Last().SecondsSince(First());
    // First and Last are the same here, so the clamped offset is 0 and the note stands at XStart;
    // the 1 only avoids dividing by zero.
    if (span == 0) span = 1;
    double const offset = EffectiveStart(record).SecondsSince(First());
    // With XStart 400 and a width of 1000, a note starting a quarter of the way through the range
    // stands at 650.
    return XStart() + Width() * offset / span;
}

double TimelineInfo::XEnd(LayoutInfo const* record) const {
    double const span = Last().SecondsSince(First());
    if (span == 0) return 0;
    if (IsOutOfRange(record) || HasNoDate(record)) return 0;
    return EffectiveEnd(record).SecondsSince(EffectiveStart(record)) * Width() / span;
}

double TimelineInfo::Width(LayoutInfo const* record) const {
    if (IsOutOfRange(record) || HasNoDate(record)) return XOutOfRange() - XNoDate();
    // A tenth of a 1000-point range is 100 points, which the minimum of 150 widens.
    double const width = XEnd(record);
    return width < MinWidth() ? MinWidth() : width;
}

STime TimelineInfo::DateFor(double x) const {
    if (Width() <= 0) return STime::Never();
    // An x left of the dated area reads as First; one past its right end is not held back and
    // gives a date after Last.
    if (x < XStart()) x = XStart();
    double const span = Last().SecondsSince(First());
    return STime(First().SecondsSince1970() + (x - XStart()) / Width() * span);
}

}  // namespace weft
