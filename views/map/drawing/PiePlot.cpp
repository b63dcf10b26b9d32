/*
 * Draws a note's plot as a pie whose segments stand for the values of its children. The
 * constructor gathers colours, direction and total; drawing then fits a square into the plot
 * rectangle and paints either the segments or, without usable data, a single grey wedge. Wide
 * plots get a legend beside the pie, others get labels on the larger segments. Segments, labels
 * and legend rows share one index into values, children and colours, so the three must stay in the
 * same order.
 */
#include <cairo.h>

#include <cmath>

#include "foundation/graphics/DC.h"
#include "foundation/graphics/PStyle.h"
#include "foundation/graphics/StDrawingState.h"
#include "model/document/Hypertext.h"
#include "model/nodes/Node.h"
#include "model/nodes/NodeFacade.h"
#include "views/map/drawing/KlxPlot.h"
#include "views/map/drawing/Plot.h"

namespace weft {
namespace {

constexpr char kLabelFont[] = "HelveticaNeue";
constexpr double kLabelSize = 10;

// A wedge from the centre of the square, from one angle to the other.
void Wedge(DC* dc, SRect const& pie, double from, double to, bool clockwise) {
    if (cairo_t* cg = dc->GetCG()) {
        SPoint const c = pie.Center();
        // Starts from an empty path so nothing left in the context joins the wedge. The finished
        // path stays in the context for the caller to fill or stroke.
        cairo_new_path(cg);
        cairo_move_to(cg, c.x, c.y);
        if (clockwise)
            cairo_arc_negative(cg, c.x, c.y, pie.Width() / 2, from, to);
        else
            cairo_arc(cg, c.x, c.y, pie.Width() / 2, from, to);
        cairo_close_path(cg);
    }
}

void OneLine(DC* dc, SRect const& rect, std::string const& text, PColor const& colour) {
    auto const style = PStyle::CreateStyleFor(kLabelFont, kLabelSize, colour, false, false, false, 0, 0);
    rect.DrawLineP(dc, text, 0, style.get());
}

}  // namespace

PiePlot::PiePlot(LayoutInfo const* record, KlxPlot const* plot, SRect const& rect)
    : Plot(record, plot, rect) {
    NodeFacade const facade(note_);
    colours_ = ArgList(facade.GetString("PlotColorList"), ';');
    direction_ = facade.GetBoolean("Direction") ? 1 : -1;
    for (double v : values_) total_ += v;
    wedge_ = plot->ComputeBarRatio(note_);
    // Fewer than two colours could not tell neighbouring segments apart. The fallback also
    // guarantees a non-empty list, which the modulo in GetColor needs.
    if (colours_.size() <= 1) colours_ = ArgList("black;white", ';');
}

void PiePlot::DrawSelf(DC* dc) const {
    SRect pie = PieRect();
    // Comes on top of the inset in PieRect, so a square of 100 gives a pie of 92. The legend is
    // placed by PieRect without this second inset.
    pie.Inset(2, 2);
    DrawPie(dc, pie);
}

// Finds the largest square in the plot rectangle. At 200 by 100 it sits at the left to leave room
// for the legend; at 140 by 100 there is no legend and it is centred, 20 from the left. In a tall
// rectangle it is centred vertically.
SRect PiePlot::PieRect() const {
    double const W = rect_.Width(), H = rect_.Height();
    SRect pie = rect_;
    if (W > H) {
        double const left = HasLegend() ? rect_.Left() : rect_.Left() + (W - H) / 2;
        pie = SRect(left, rect_.Top(), left + H, rect_.Bottom());
    } else {
        double const top = rect_.Top() + (H - W) / 2;
        pie = SRect(rect_.Left(), top, rect_.Right(), top + W);
    }
    pie.Inset(2, 2);
    return pie;
}

bool PiePlot::HasLegend() const {
    // True when the width is more than one and a half times the height: 160 by 100 has a legend,
    // 150 by 100 does not.
    return rect_.Width() - rect_.Height() > rect_.Height() / 2;
}

void PiePlot::DrawPie(DC* dc, SRect const& pie) const {
    StDrawingState const saved(dc);
    // A miter limit of 1 makes cairo bevel the corners, so the sharp points of thin wedges do not
    // stick out of the pie.
    if (cairo_t* cg = dc->GetCG()) cairo_set_miter_limit(cg, 1);
    PColor::Gray(12).Stroke(dc);
    Node const* original = Original();
    // The check for a zero total also protects the divisions by total_ in the segments and labels.
    if (original == nullptr || original->Son() == nullptr || values_.empty() || total_ == 0) {
        DrawSimplePie(dc, pie);
        return;
    }
    DrawPieSegments(dc, pie);
    if (HasLegend())
        DrawLegend(dc);
    else
        DrawPieLabels(dc, pie);
}

void PiePlot::DrawSimplePie(DC* dc, SRect const& pie) const {
    PColor::Gray(12).Fill(dc);
    // wedge_ is a fraction of the full circle: 0.25 sweeps from angle 0 to -pi/2.
    Wedge(dc, pie, 0, -(wedge_ * 2 * M_PI), true);
    dc->FillPath();
}

// With a document at hand it translates the colour text; otherwise the text is parsed directly.
PColor PiePlot::GetColor(std::string const& text) const {
    Hypertext const* document = note_ != nullptr ? note_->GetHypertext() : nullptr;
    return document != nullptr ? document->TranslateColor(text) : PColor(text);
}

PColor PiePlot::GetColor(int index) const {
    // Colours repeat when there are more values than colours: with two of them, the third segment
    // takes the first again.
    return GetColor(colours_.at(index % static_cast<int>(colours_.size())));
}

// Each segment starts where the one before it ended. Values 1, 1 and 2 sweep pi/2, pi/2 and pi;
// with direction 1 the angles run 0, -pi/2, -pi, -2 pi, otherwise they start at -pi/2 and grow.
void PiePlot::DrawPieSegments(DC* dc, SRect const& pie) const {
    double start = direction_ == 1 ? 0 : -M_PI / 2;
    for (std::size_t i = 0; i < values_.size(); ++i) {
        double const sweep = values_[i] / total_ * 2 * M_PI;
        GetColor(static_cast<int>(i)).Fill(dc);
        Wedge(dc, pie, start, start - direction_ * sweep, direction_ == 1);
        dc->FillPath();
        // Filling uses up the current path, so the wedge is built again for its outline.
        Wedge(dc, pie, start, start - direction_ * sweep, direction_ == 1);
        dc->StrokePath();
        start -= direction_ * sweep;
    }
}

// The names are those of the children that give the values, so each label names its segment.
void PiePlot::DrawPieLabels(DC* dc, SRect const& pie) const {
    if (pie.Width() <= 64) return;
    double start = direction_ == 1 ? 0 : -M_PI / 2;
    SPoint const centre = pie.Center();
    // 0.375 of the height is three quarters of the radius, which puts the label in the wider part
    // of the wedge.
    double const radius = pie.Height() * 0.375;
    for (std::size_t i = 0; i < values_.size() && i < Children().size(); ++i) {
        double const sweep = values_[i] / total_ * 2 * M_PI;
        // A segment needs more than 30 degrees, a twelfth of the total, to get a label.
        if (sweep > M_PI / 6) {
            double const middle = start - direction_ * sweep / 2;
            SPoint const anchor(centre.x + radius * std::cos(middle), centre.y + radius * std::sin(middle));
            SRect const label(anchor.x, anchor.y - 8, anchor.x + pie.Width(), anchor.y + 8);
            DrawLabel(dc, label, GetColor(static_cast<int>(i)), Children()[i]);
        }
        // Advances for unlabelled segments too; otherwise later labels would land on the wrong
        // wedges.
        start -= direction_ * sweep;
    }
}

void PiePlot::DrawLabel(DC* dc, SRect const& rect, PColor const& segment, Node const* child) const {
    OneLine(dc, rect, NodeFacade(child).DisplayName(), segment.ChooseContrastingBlackOrWhite());
}

SRect PiePlot::LegendRect() const {
    SRect const pie = PieRect();
    SRect legend(pie.Right(), pie.Top(), rect_.Right(), rect_.Bottom());
    legend.Inset(8, 4);
    double const rows = values_.size() * LegendHeight();
    // Spare height is split evenly above and below the rows: three rows of 16 in a height of 90
    // start 21 down. Without spare height the legend keeps the full space and DrawLegend cuts it
    // off.
    if (legend.Height() > rows) {
        double const top = legend.Top() + (legend.Height() - rows) / 2;
        legend = SRect(legend.Left(), top, legend.Right(), top + rows);
    }
    return legend;
}

void PiePlot::DrawLegend(DC* dc) const {
    SRect const legend = LegendRect();
    double const h = LegendHeight();
    for (std::size_t i = 0; i < values_.size() && i < Children().size(); ++i) {
        SRect const row(legend.Left(), legend.Top() + h * i, legend.Right(), legend.Top() + h * (i + 1));
        // Rows that would run past the bottom are dropped whole, along with all after them.
        if (row.Bottom() > legend.Bottom()) break;
        DrawSwatch(dc, static_cast<int>(i), row);
        SRect const text(row.Left() + h + 4, row.Top() + 2, row.Right(), row.Bottom() + 2);
        OneLine(dc, text, NodeFacade(Children()[i]).DisplayName(), PColor::Black());
    }
}

void PiePlot::DrawSwatch(DC* dc, int index, SRect const& row) const {
    SRect swatch(row.Left(), row.Top(), row.Left() + LegendHeight(), row.Top() + LegendHeight());
    swatch.Inset(3, 3);
    GetColor(index).Fill(dc);
    swatch.Paint(dc);
    // The outline uses the dark grey stroke that DrawPie set for the whole pie.
    swatch.Frame(dc);
}

}  // namespace weft
