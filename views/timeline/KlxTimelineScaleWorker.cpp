/*
 * Walks along the time axis and draws its tics, grid lines and labels. CreateFor picks the worker
 * for hours, days, months, years or decades; Draw then starts at that worker's StartTime and
 * repeats position, tic and Advance until the last date or the right edge. The current time and
 * its x are shared state: the line and label methods read them instead of taking arguments, so
 * XPositionForTime must run before Tic.
 */
#include "views/timeline/KlxTimelineScaleWorker.h"

#include "foundation/graphics/PColor.h"
#include "foundation/graphics/PStyle.h"
#include "foundation/graphics/SLine.h"
#include "foundation/graphics/StDrawingState.h"
#include "views/framework/TimelineInfo.h"
#include "views/timeline/KlxTimelineScale.h"

namespace weft {

namespace {

// Labels need this much room right of their tic.
constexpr double kLeastLabelWidth = 50;
constexpr double kLabelIndent = 4;

STime MidnightOf(STime const& date) {
    return STime(date.Month(), date.Day(), date.Year());
}

}  // namespace

std::unique_ptr<KlxTimelineScaleWorker> KlxTimelineScaleWorker::CreateFor(KlxTimelineScale& scale) {
    TimelineInfo const& timeline = scale.Timeline();
    double const days = timeline.Last().DaysSince(timeline.First());
    // Spans under a day return here, which also keeps a zero span out of the division below.
    if (days < 1) return std::make_unique<KlxTimelineScaleHours>(scale);
    double const perDay = timeline.Width() / days;
    // Over a width of 600 points, 4 days give 150 points a day and hours; 30 days give 20 and
    // days; 300 days give 2, or 60 a month, and months; 3000 days give 0.2, or 72 a year, and
    // years; 30000 days give 7.2 a year and decades.
    if (perDay > 120) return std::make_unique<KlxTimelineScaleHours>(scale);
    if (perDay > 10) return std::make_unique<KlxTimelineScaleDays>(scale);
    if (perDay * 30 > 50) return std::make_unique<KlxTimelineScaleMonths>(scale);
    if (perDay * 30 * 12 > 30) return std::make_unique<KlxTimelineScaleYears>(scale);
    return std::make_unique<KlxTimelineScaleDecades>(scale);
}

TimelineInfo& KlxTimelineScaleWorker::Timeline() const {
    return scale_.Timeline();
}

SRect KlxTimelineScaleWorker::Frame() const {
    return scale_.Frame();
}

DC* KlxTimelineScaleWorker::GetDC() const {
    return scale_.GetDC();
}

STime KlxTimelineScaleWorker::First() const {
    return Timeline().First();
}

STime KlxTimelineScaleWorker::Last() const {
    return Timeline().Last();
}

double KlxTimelineScaleWorker::Interval() const {
    return Last().SecondsSince(First());
}

double KlxTimelineScaleWorker::XPositionForTime() {
    TimelineInfo const& timeline = Timeline();
    // Linear in seconds: with XStart 100 and width 600, a time a quarter of the way through lands
    // at 250. A time before First lands left of XStart.
    xpos_ = timeline.XStart() + timeline.Width() * theTime_.SecondsSince(First()) / Interval();
    return xpos_;
}

void KlxTimelineScaleWorker::Draw() {
    STime const last = Last();
    theTime_ = StartTime();
    // Gives the first loop test a defined x, before any position has been worked out.
    xpos_ = Timeline().XStart();
    // The step that first passes the right edge is still drawn; the context clips it.
    while (theTime_ < last && xpos_ < Frame().Right()) {
        XPositionForTime();
        Tic();
        // Each Advance must return a later time, or the loop would not end.
        theTime_ = Advance();
    }
}

void KlxTimelineScaleWorker::Tic() {
    // Days, months and years start from a rounded-down date that can lie before First; such a step
    // is passed over without drawing.
    if (xpos_ < Timeline().XStart()) return;
    // The grid test comes first, so a time that is both grid and major, such as the year 1900
    // among decades, gets the grid line and label.
    if (IsGridTic()) {
        TicAndGrid();
        Label();
    } else if (IsMajorTic()) {
        MajorTic();
    } else {
        MinorTic();
    }
}

void KlxTimelineScaleWorker::Line(double top, double bottom) {
    SLine::Draw(GetDC(), xpos_, top, xpos_, bottom);
}

void KlxTimelineScaleWorker::TicAndGrid() {
    Line(Frame().Top(), Frame().Bottom());
    DrawTic();
}

void KlxTimelineScaleWorker::DrawTic() {
    // The pale grid colour is confined to this method, so the tics inside the strip keep their own
    // stroke.
    StDrawingState saved(GetDC());
    PColor(0xE000, 0xE000, 0xFFFF).Stroke(GetDC());
    // Runs from the top of the view down to the strip; TicAndGrid has already drawn the part
    // within it.
    Line(0, Frame().Top());
    Timeline().GridPositions().push_back(xpos_);
}

void KlxTimelineScaleWorker::MajorTic() {
    // Covers the lower two thirds: a strip from 300 to 330 gets a line from 310 to 330. The minor
    // tic starts at 320 and covers the lower third.
    Line((2 * Frame().Top() + Frame().Bottom()) / 3, Frame().Bottom());
}

void KlxTimelineScaleWorker::MinorTic() {
    Line((Frame().Top() + 2 * Frame().Bottom()) / 3, Frame().Bottom());
}

void KlxTimelineScaleWorker::Label() {
    if (IsGridTic()) LabelTic();
}

void KlxTimelineScaleWorker::LabelTic() {
    Label(theTime_.AsExportString("l"),
          SRect(xpos_ + kLabelIndent, Frame().Top(), Frame().Right(), Frame().Bottom()));
}

void KlxTimelineScaleWorker::LabelYear() {
    Label(theTime_.AsExportString("y"),
          SRect(xpos_ + kLabelIndent, Frame().Top(), Frame().Right(), Frame().Bottom()));
}

void KlxTimelineScaleWorker::Label(std::string const& text, SRect const& rect) {
    // The rectangle reaches to the frame's right edge, so this drops labels near the end of the
    // axis. With the edge at 600, a tic at 545 leaves 51 and is labelled; one at 546 leaves 50 and
    // is not.
    if (rect.Width() <= kLeastLabelWidth) return;
    StDrawingState saved(GetDC());
    auto const style =
        PStyle::CreateStyleFor("HelveticaNeue", 11, scale_.LabelColor(), false, false, false, 0, 0);
    rect.DrawP(GetDC(), text, 0, style.get());
}

STime KlxTimelineScaleHours::StartTime() const {
    // The hour tics sit one minute past the hour, and Advance carries that minute along.
    return MidnightOf(First()).SetTime(0, 1);
}

STime KlxTimelineScaleHours::Advance() const {
    STime const now = Time();
    if (now.Hour() < 23) return now.SetTime(now.Hour() + 1, now.Minute());
    // After 23:01 comes 0:01 of the next day. At a month's end this hands STime a day past the
    // last and counts on it to carry over.
    return STime(now.Month(), now.Day() + 1, now.Year()).SetTime(0, 1);
}

bool KlxTimelineScaleHours::IsGridTic() const {
    return Time().Hour() == 0;
}

bool KlxTimelineScaleHours::IsMajorTic() const {
    return Time().Hour() == 12;
}

STime KlxTimelineScaleDays::StartTime() const {
    return MidnightOf(First());
}

STime KlxTimelineScaleDays::Advance() const {
    // Built from calendar fields instead of adding seconds, so each step is again the start of a
    // day; the month's end relies on the same carrying over.
    return STime(Time().Month(), Time().Day() + 1, Time().Year());
}

bool KlxTimelineScaleDays::IsGridTic() const {
    // True for one day in seven, which gives a grid line and label each week.
    return Time().DayOfWeek() == 1;
}

STime KlxTimelineScaleMonths::StartTime() const {
    return STime(First().Month(), 1, First().Year());
}

STime KlxTimelineScaleMonths::Advance() const {
    // From December this passes month 13 and relies on STime to turn it into January.
    return STime(Time().Month() + 1, 1, Time().Year());
}

STime KlxTimelineScaleYears::StartTime() const {
    return STime(1, 1, First().Year());
}

STime KlxTimelineScaleYears::Advance() const {
    return STime(1, 1, Time().Year() + 1);
}

void KlxTimelineScaleYears::Label() {
    LabelYear();
}

STime KlxTimelineScaleDecades::StartTime() const {
    // Integer division drops the last digit, so 1987 gives 1980 + 10 = 1990. Unlike the other
    // workers' starts, this one lies after First.
    return STime(1, 1, First().Year() / 10 * 10 + 10);
}

STime KlxTimelineScaleDecades::Advance() const {
    // Steps of ten from a multiple of ten keep hitting the fifties and hundreds that the tic tests
    // look for.
    return STime(1, 1, Time().Year() + 10);
}

bool KlxTimelineScaleDecades::IsGridTic() const {
    return Time().Year() % 100 == 0;
}

bool KlxTimelineScaleDecades::IsMajorTic() const {
    return Time().Year() % 50 == 0;
}

void KlxTimelineScaleDecades::Label() {
    if (IsGridTic()) LabelYear();
}

}  // namespace weft
