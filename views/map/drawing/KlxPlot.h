#pragma once

#include <memory>
#include <string>

#include "foundation/graphics/PColor.h"
#include "foundation/graphics/SRect.h"
#include "model/expressions/ActionArgList.h"

namespace weft {

class DC;
class LayoutInfo;
class Node;
class Plot;

// A plot expression of a note's Pattern: a chart name ("bar", "vbar", "plot", "bargraph",
// "xyplot", "pie", compared exactly) and its arguments, each an expression evaluated to a
// number. Draws the bars itself and makes the plots that draw the other charts.
class KlxPlot {
public:
    KlxPlot() = default;
    explicit KlxPlot(std::string const& text);
    KlxPlot(KlxPlot const&) = default;
    KlxPlot& operator=(KlxPlot const&) = default;
    virtual ~KlxPlot() = default;

    // The caller draws the plot and lets it go.
    virtual std::unique_ptr<Plot> CreatePlot(LayoutInfo const* record, SRect const& rect) const;
    virtual bool IsPlot() const;
    virtual bool IsBar() const;
    virtual bool IsPie() const;
    virtual bool IsXYPlot() const;
    // Empty in the note's Color, filled in its Color2.
    virtual void DrawBar(DC* dc, Node const* note, SRect const& rect) const;
    virtual void DrawBar(DC* dc, Node const* note, SRect const& rect, PColor const& empty,
                         PColor const& filled) const;
    virtual std::string Input() const { return input_; }
    virtual std::string Name() const { return name_; }
    virtual ActionArgList const& Arguments() const { return args_; }
    // 0 to 1; a half without arguments.
    virtual double ComputeBarRatio(Node const* note) const;
    // 0 to 1; 0 with fewer than four arguments.
    virtual double ComputeTargetRatio(Node const* note) const;
    virtual bool HasTargetMarker() const { return args_.size() > 3; }
    // Dashes of 2 on, 2 off.
    void Dotted(DC* dc) const;

    // An argument evaluated for the note as drawing needs it: without side effects, and 0 for
    // a value that is not finite, so no such coordinate reaches the drawing.
    static double ArgumentFor(ActionArgList const& args, Node const* note, int index);

private:
    std::string input_;
    std::string name_;
    ActionArgList args_;
};

}  // namespace weft
