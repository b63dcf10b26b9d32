/*
 * Turns a chart expression into a name and arguments, and draws the bar charts from them. The
 * constructor parses the text once; the arguments are evaluated again for each note at drawing
 * time. ComputeBarRatio and ComputeTargetRatio reduce them to fractions, which DrawBar turns into
 * a split position and a marker. Other charts go through CreatePlot, which hands this object to
 * Plot.
 */
#include "views/map/drawing/KlxPlot.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>

#include "foundation/graphics/DC.h"
#include "foundation/graphics/SLine.h"
#include "foundation/graphics/StDrawingState.h"
#include "model/expressions/StNoSideEffects.h"
#include "model/nodes/NodeFacade.h"
#include "views/map/drawing/KlxPlotParser.h"
#include "views/map/drawing/Plot.h"

namespace weft {
namespace {

// The fraction of the way from low to high, held to 0 … 1; 0 for equal bounds.
double Ratio(double value, double low, double high) {
    // Avoids dividing by zero. Reversed bounds still work: 25 between 100 and 0 gives -75 / -100 =
    // 0.75.
    if (high == low) return 0;
    double const r = (value - low) / (high - low);
    return std::isfinite(r) ? std::clamp(r, 0.0, 1.0) : 0;
}

}  // namespace

KlxPlot::KlxPlot(std::string const& text) : input_(text) {
    KlxPlotParser parser(text);
    // Name and Args are filled in by Token, so it has to run before they are read.
    parser.Token();
    name_ = parser.Name();
    args_ = ActionArgList(parser.Args(), ',');
}

std::unique_ptr<Plot> KlxPlot::CreatePlot(LayoutInfo const* record, SRect const& rect) const {
    return Plot::Create(record, this, rect);
}

bool KlxPlot::IsPlot() const {
    return name_ == "plot" || name_ == "bargraph" || name_ == "xyplot" || name_ == "pie";
}

bool KlxPlot::IsBar() const {
    return name_ == "bar" || name_ == "vbar";
}

bool KlxPlot::IsPie() const {
    return name_ == "pie";
}

bool KlxPlot::IsXYPlot() const {
    return name_ == "xyplot";
}

double KlxPlot::ArgumentFor(ActionArgList const& args, Node const* note, int index) {
    // Must stay alive until GetFor returns, since the evaluation happens inside that call.
    StNoSideEffects const quiet;
    double const value = args.GetFor(note, index);
    return std::isfinite(value) ? value : 0;
}

// The arguments are value, low and high, with 0 and 100 standing in for absent bounds: bar(25)
// gives 0.25 and bar(5,0,10) gives 0.5.
double KlxPlot::ComputeBarRatio(Node const* note) const {
    std::size_t const n = args_.size();
    if (n == 0) return 0.5;
    double const value = ArgumentFor(args_, note, 0);
    double const low = n >= 2 ? ArgumentFor(args_, note, 1) : 0;
    double const high = n >= 3 ? ArgumentFor(args_, note, 2) : 100;
    return Ratio(value, low, high);
}

// The fourth argument is the target, measured against the same bounds as the bar: bar(25,0,100,75)
// puts it at 0.75.
double KlxPlot::ComputeTargetRatio(Node const* note) const {
    if (args_.size() < 4) return 0;
    return Ratio(ArgumentFor(args_, note, 3), ArgumentFor(args_, note, 1), ArgumentFor(args_, note, 2));
}

void KlxPlot::DrawBar(DC* dc, Node const* note, SRect const& rect) const {
    NodeFacade const facade(note);
    DrawBar(dc, note, rect, facade.GetColor("Color"), facade.GetColor("Color2"));
}

void KlxPlot::DrawBar(DC* dc, Node const* note, SRect const& rect, PColor const& empty,
                      PColor const& filled) const {
    StDrawingState const saved(dc);
    double const r = ComputeBarRatio(note);
    double const t = ComputeTargetRatio(note);
    PColor const plotColour = NodeFacade(note).GetColor("PlotColor");
    // The marker takes the colour of the part of the bar it does not lie on.
    PColor const marker = t > r ? filled : empty;
    double const L = rect.Left(), T = rect.Top(), R = rect.Right(), B = rect.Bottom();
    if (name_ == "vbar") {
        // A vertical bar fills from the bottom, so the split is measured down from the top by the
        // empty share. With height 40 and r = 0.25 it lies 30 down, leaving 10 filled.
        double const split = T + std::round(rect.Height() * (1 - r));
        SRect(L, T, R, split).Fill(dc, empty);
        SRect(L, split, R, B).Fill(dc, filled);
    } else {
        double const split = L + std::round(rect.Width() * r);
        SRect(L, T, split, B).Fill(dc, filled);
        if (R - split > 0) SRect(split, T, R, B).Fill(dc, empty);
    }
    if (!HasTargetMarker()) return;
    // Two passes over the same line: first solid in the marker colour, then dashed in PlotColor,
    // so the marker colour shows through the gaps. The dash lasts until the saved state is
    // restored.
    for (bool const dotted : {false, true}) {
        if (dotted) Dotted(dc);
        (dotted ? plotColour : marker).Stroke(dc);
        if (name_ == "vbar")
            SLine::Draw(dc, L, B - t * rect.Height(), R, B - t * rect.Height());
        else
            SLine::Draw(dc, L + t * rect.Width(), T, L + t * rect.Width(), B);
    }
}

void KlxPlot::Dotted(DC* dc) const {
    dc->Dash(2);
}

}  // namespace weft
