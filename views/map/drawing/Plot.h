#pragma once

#include <memory>
#include <shared_mutex>
#include <string>
#include <vector>

#include "foundation/graphics/PColor.h"
#include "foundation/graphics/SRect.h"
#include "model/expressions/ActionArgList.h"
#include "model/expressions/ArgList.h"
#include "model/nodes/StructureLock.h"

namespace weft {

class DC;
class KlxPlot;
class LayoutInfo;
class Node;

// A chart of a value of each child of a note, made for one drawing: the area plot and the
// bar graph; XYPlot and PiePlot draw the others. Children that are adornments or separators
// give no value.
class Plot {
public:
    enum Kind { kNone = -1, kArea = 0, kBars = 1, kXY = 2, kPie = 3 };

    Plot(LayoutInfo const* record, KlxPlot const* plot, SRect const& rect);
    virtual ~Plot() = default;
    Plot(Plot const&) = delete;
    Plot& operator=(Plot const&) = delete;

    // An XYPlot, a PiePlot, or for any other name a plain Plot.
    static std::unique_ptr<Plot> Create(LayoutInfo const* record, KlxPlot const* plot, SRect const& rect);
    static std::unique_ptr<Plot> Create(LayoutInfo const* record, KlxPlot const& plot, SRect const& rect) {
        return Create(record, &plot, rect);
    }

    // Nothing in a rectangle 2 high or less.
    virtual void Draw(DC* dc);
    virtual int Points() const { return static_cast<int>(values_.size()); }

protected:
    virtual void Scale();
    virtual void OptionalScalingArguments();
    virtual void DrawSelf(DC* dc) const;
    virtual void PlotBars(DC* dc) const;
    virtual void PlotNormally(DC* dc) const;
    virtual void DrawTarget(DC* dc) const;

    // Argument i evaluated for the plotted note, or for one child.
    double Argument(int index) const;
    double ArgumentFor(Node const* note, int index) const;
    // The children that give values, in order.
    std::vector<Node const*> const& Children() const { return children_; }
    // The note the plotted note stands for (itself unless it is an alias).
    Node const* Original() const;

    KlxPlot const* plot_;
    LayoutInfo const* record_;
    Node const* note_;
    SRect rect_;
    PColor plotColour_;
    ActionArgList args_;
    std::vector<double> values_;
    std::vector<double> scaled_;
    std::vector<double> values2_;
    std::vector<double> scaled2_;
    double max_ = 1;
    double min_ = 0;
    double max2_ = 1;
    double min2_ = 0;
    double target_ = 0;
    double scaledTarget_ = 0;
    int kind_ = kNone;

private:
    // The children are walked and read during the whole drawing.
    std::shared_lock<StructureLock> hold_;
    std::vector<Node const*> children_;
};

// Points of two values of each child, sorted left to right, over a shaded area.
class XYPlot : public Plot {
public:
    XYPlot(LayoutInfo const* record, KlxPlot const* plot, SRect const& rect);

protected:
    void Scale() override;
    void OptionalScalingArguments() override;
    void DrawSelf(DC* dc) const override;
};

// One segment per child with labels or a legend, or a single wedge of the note's own value.
class PiePlot : public Plot {
public:
    PiePlot(LayoutInfo const* record, KlxPlot const* plot, SRect const& rect);

protected:
    void Scale() override {}
    void OptionalScalingArguments() override {}
    void DrawSelf(DC* dc) const override;

    virtual void DrawPie(DC* dc, SRect const& pie) const;
    virtual void DrawSimplePie(DC* dc, SRect const& pie) const;
    // A colour text of the document (names, "#rrggbb" …).
    virtual PColor GetColor(std::string const& text) const;
    // Entry i (modulo the list's length) of the colour list.
    virtual PColor GetColor(int index) const;
    virtual void DrawLabel(DC* dc, SRect const& rect, PColor const& segment, Node const* child) const;
    virtual void DrawPieSegments(DC* dc, SRect const& pie) const;
    virtual void DrawPieLabels(DC* dc, SRect const& pie) const;
    virtual void DrawLegend(DC* dc) const;
    virtual SRect PieRect() const;
    virtual bool HasLegend() const;
    virtual SRect LegendRect() const;
    virtual void DrawSwatch(DC* dc, int index, SRect const& row) const;
    virtual double LegendHeight() const { return 16; }

private:
    double total_ = 0;
    double wedge_ = 0;
    ArgList colours_;
    int direction_ = 1;
};

}  // namespace weft
