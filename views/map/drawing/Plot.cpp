/*
 * Turns a value from the children of a note into a chart drawn in a rectangle. Create picks the
 * class; the constructor takes a shared hold on the note's structure, evaluates the expression for
 * the children and finds the smallest and largest value. Draw calls Scale, which fills the scaled
 * values, and then DrawSelf, which only reads them, so that order matters. Scaled values are
 * distances from the left or bottom edge, so heights are subtracted from Bottom when points are
 * made. XYPlot adds a second value per child.
 */
#include "views/map/drawing/Plot.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <utility>

#include "foundation/graphics/DC.h"
#include "foundation/graphics/StDrawingState.h"
#include "model/nodes/Node.h"
#include "model/nodes/NodeFacade.h"
#include "views/framework/LayoutInfo.h"
#include "views/map/drawing/KlxPlot.h"

namespace weft {
namespace {

int KindOf(std::string const& name) {
    if (name == "bargraph") return Plot::kBars;
    if (name == "xyplot") return Plot::kXY;
    if (name == "plot") return Plot::kArea;
    if (name == "pie") return Plot::kPie;
    return Plot::kNone;
}

// Where value v lies between low and the range above it, on a scale of length, held to it.
double Scaled(double v, double low, double range, double length) {
    double const s = (v - low) * length / range;
    // Checked before the clamp, so an infinite or undefined result gives 0 rather than the full
    // length.
    return std::isfinite(s) ? std::clamp(s, 0.0, length) : 0;
}

// Without the clamp a target may lie outside the chart: from 0 to 10 on a height of 80, a target
// of 12 gives 96, 16 above the top.
double Unclamped(double v, double low, double range, double length) {
    double const s = (v - low) * length / range;
    return std::isfinite(s) ? s : 0;
}

// Equal ends would mean a division by zero, so the range becomes 1. A negative range is kept: with
// low 10 and high 0, 10 scales to 0 and 0 to the full length, which turns the chart over.
double RangeOf(double low, double high) {
    double const range = high - low;
    return range == 0 || !std::isfinite(range) ? 1 : range;
}

void FillPolygon(DC* dc, std::vector<SPoint> const& points) {
    if (cairo_t* cg = dc->GetCG()) {
        cairo_new_path(cg);
        for (SPoint const& p : points) cairo_line_to(cg, p.x, p.y);
        cairo_close_path(cg);
    }
    dc->FillPath();
}

std::shared_lock<StructureLock> HoldOf(Node const* note) {
    return note != nullptr ? note->ReadStructure() : std::shared_lock<StructureLock>();
}

}  // namespace

std::unique_ptr<Plot> Plot::Create(LayoutInfo const* record, KlxPlot const* plot, SRect const& rect) {
    if (plot->IsXYPlot()) return std::make_unique<XYPlot>(record, plot, rect);
    if (plot->IsPie()) return std::make_unique<PiePlot>(record, plot, rect);
    return std::make_unique<Plot>(record, plot, rect);
}

Plot::Plot(LayoutInfo const* record, KlxPlot const* plot, SRect const& rect)
    : plot_(plot),
      record_(record),
      note_(record != nullptr ? record->GetNode() : nullptr),
      rect_(rect),
      plotColour_(NodeFacade(note_).GetColor("PlotColor")),
      args_(plot->Arguments()),
      kind_(KindOf(plot->Name())),
      hold_(HoldOf(note_)) {
    // The initialiser list has set hold_, so the shared lock is held while the children are walked
    // here, and it lasts until the plot is destroyed. children_ and values_ grow together, so
    // entry i of both belongs to the same child.
    if (Node const* original = Original()) {
        for (Node const* child = original->Son(); child != nullptr; child = child->Brother()) {
            if (child->IsAdornment() || child->IsSeparator()) continue;
            children_.push_back(child);
            values_.push_back(ArgumentFor(child, 0));
        }
    }
    if (!values_.empty()) {
        auto const [low, high] = std::minmax_element(values_.begin(), values_.end());
        min_ = *low;
        max_ = *high;
    }
}

Node const* Plot::Original() const {
    return note_ != nullptr ? note_->GetOriginal() : nullptr;
}

double Plot::Argument(int index) const {
    return ArgumentFor(note_, index);
}

double Plot::ArgumentFor(Node const* note, int index) const {
    return KlxPlot::ArgumentFor(args_, note, index);
}

void Plot::Draw(DC* dc) {
    if (rect_.Height() <= 2) return;
    StDrawingState const saved(dc);
    NodeFacade const facade(note_);
    rect_.Fill(dc, facade.GetColor("PlotBackgroundColor"), facade.GetDouble("PlotBackgroundOpacity") / 100);
    plotColour_.Fill(dc);
    PColor::Gray(8).Stroke(dc);
    dc->Opacity(0.75);
    Scale();
    DrawSelf(dc);
}

// Argument 0 is the value of a child; 1, 2 and 3 are minimum, maximum and target, evaluated for
// the note itself. Values 2, 4 and 10 on a height of 80 scale to 0, 20 and 80, but with a minimum
// of 0 to 16, 32 and 80.
void Plot::OptionalScalingArguments() {
    std::size_t const n = args_.size();
    if (n >= 2) min_ = Argument(1);
    if (n >= 3) max_ = Argument(2);
    if (n >= 4) target_ = Argument(3);
}

void Plot::Scale() {
    OptionalScalingArguments();
    double const range = RangeOf(min_, max_);
    double const H = rect_.Height();
    scaled_.clear();
    for (double v : values_) scaled_.push_back(Scaled(v, min_, range, H));
    if (target_ != 0) scaledTarget_ = Unclamped(target_, min_, range, H);
}

void Plot::DrawSelf(DC* dc) const {
    if (kind_ == kBars)
        PlotBars(dc);
    else if (kind_ != kNone)
        PlotNormally(dc);
}

void Plot::PlotBars(DC* dc) const {
    std::size_t const n = scaled_.size();
    if (n == 0) return;
    double const L = rect_.Left(), B = rect_.Bottom();
    double const step = rect_.Width() / n;
    std::vector<SPoint> points;
    for (std::size_t i = 0; i < n; ++i) {
        // Rounding both edges the same way makes a bar end exactly where the next begins: three
        // bars on a width of 100 have edges at 0, 33, 67 and 100.
        points.emplace_back(L + std::round(i * step), B - scaled_[i]);
        points.emplace_back(L + std::round((i + 1) * step), B - scaled_[i]);
    }
    points.emplace_back(rect_.Right(), B);
    points.emplace_back(L, B);
    FillPolygon(dc, points);
}

void Plot::PlotNormally(DC* dc) const {
    std::size_t const n = scaled_.size();
    // One value makes no line, and n - 1 below would be 0.
    if (n < 2) return;
    double const L = rect_.Left(), B = rect_.Bottom();
    double const step = rect_.Width() / (n - 1);
    std::vector<SPoint> points;
    for (std::size_t i = 0; i < n; ++i) points.emplace_back(L + i * step, B - scaled_[i]);
    points.emplace_back(L + (n - 1) * step, B);
    points.emplace_back(L, B);
    FillPolygon(dc, points);
    DrawTarget(dc);
}

void Plot::DrawTarget(DC* dc) const {
    // 0 is the default and means no target, so a target of exactly 0 draws no line.
    if (target_ == 0) return;
    double const y = rect_.Bottom() - scaledTarget_;
    if (cairo_t* cg = dc->GetCG()) {
        cairo_new_path(cg);
        cairo_move_to(cg, rect_.Left(), y);
        cairo_line_to(cg, rect_.Right(), y);
    }
    dc->StrokePath();
}

XYPlot::XYPlot(LayoutInfo const* record, KlxPlot const* plot, SRect const& rect) : Plot(record, plot, rect) {
    // Walks the list the base constructor made, so values2_[i] and values_[i] belong to the same
    // child.
    for (Node const* child : Children()) values2_.push_back(ArgumentFor(child, 1));
    if (!values2_.empty()) {
        auto const [low, high] = std::minmax_element(values2_.begin(), values2_.end());
        min2_ = *low;
        max2_ = *high;
    }
}

// Arguments 0 and 1 are the two values, so the limits begin at 2 and set only the vertical scale;
// the horizontal one spans the values themselves.
void XYPlot::OptionalScalingArguments() {
    std::size_t const n = args_.size();
    if (n >= 3) min2_ = Argument(2);
    if (n >= 4) max2_ = Argument(3);
    if (n >= 5) target_ = Argument(4);
}

void XYPlot::Scale() {
    OptionalScalingArguments();
    double const range = RangeOf(min_, max_);
    double const range2 = RangeOf(min2_, max2_);
    scaled_.clear();
    scaled2_.clear();
    for (double x : values_) scaled_.push_back(Scaled(x, min_, range, rect_.Width()));
    for (double y : values2_) scaled2_.push_back(Scaled(y, min2_, range2, rect_.Height()));
    if (target_ != 0) scaledTarget_ = Unclamped(target_, min2_, range2, rect_.Height());
}

void XYPlot::DrawSelf(DC* dc) const {
    std::size_t const n = std::min(scaled_.size(), scaled2_.size());
    if (n == 0) return;
    std::vector<std::pair<double, double>> pairs;
    for (std::size_t i = 0; i < n; ++i) pairs.emplace_back(scaled_[i], scaled2_[i]);
    // The stable sort keeps children with equal x in their own order.
    std::stable_sort(pairs.begin(), pairs.end(),
                     [](auto const& a, auto const& b) { return a.first < b.first; });
    double const L = rect_.Left(), R = rect_.Right(), B = rect_.Bottom();
    std::vector<SPoint> points;
    for (auto const& [x, y] : pairs) {
        points.emplace_back(L + x, B - y);
        SRect(L + x - 2, B - y - 2, L + x + 2, B - y + 2).Paint(dc);
    }
    {
        // The scope ends the clip and the lower opacity before the target line is drawn.
        StDrawingState const shaded(dc);
        dc->Opacity(0.5);
        // The largest x normally lies on the right edge already; when all x are equal they scale
        // to 0, and this level stretch gives the shading its width.
        points.emplace_back(R, B - pairs.back().second);
        points.emplace_back(R, B);
        points.emplace_back(L, B);
        if (cairo_t* cg = dc->GetCG()) {
            cairo_new_path(cg);
            for (SPoint const& p : points) cairo_line_to(cg, p.x, p.y);
            cairo_close_path(cg);
        }
        dc->ClipPath();
        PColor faded = plotColour_;
        faded.SetAlpha(0.25);
        rect_.PlainGradient(dc, plotColour_, faded);
    }
    PColor::Gray(8).Stroke(dc);
    DrawTarget(dc);
}

}  // namespace weft
