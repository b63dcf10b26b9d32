#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <vector>

#include "foundation/graphics/SRect.h"

namespace weft {

class LayoutInfo;
class LayoutMap;

// The shown rows of an outline or a chart, one below another in the order they were laid out,
// for a pass that measures only the rows near the view: a row elsewhere takes the height last
// measured for a row of its text size, and is measured once a scroll brings it near, moving the
// rows below it by what it grew. Main thread only.
class RowsNearView {
public:
    // A pass begins: it measures rows within a view's height of the port, or every row when the
    // port is empty.
    void Begin(SRect const& port);
    bool Near(SRect const& frame) const;
    // The least height measured this pass for a row of the kind (its text size, or the height
    // that size gives it before it is measured); 0 for none yet.
    double Estimate(double kind) const;
    void Measured(double kind, double height);
    // A shown row, in order; an estimated one leaves its record's title height unset.
    void Add(LayoutInfo* row, bool estimated);
    // The pass has placed every row of the layout map.
    void End(LayoutMap const& layout);

    // Measures the estimated rows near the port, each by `measure`, which sets its frame and its
    // title height, then moves the rows below and, when any moved, calls `moved` to resize the
    // content; the scroll that resizing reports again measures nothing. Answers whether the map
    // has removed a record since the pass: nothing is measured then.
    bool MeasureNear(SRect const& port, LayoutMap const& layout,
                     std::function<void(LayoutInfo*)> const& measure, std::function<void()> const& moved);

private:
    // Answers whether any row moved.
    bool MoveNear(SRect const& port, LayoutMap const& layout, std::function<void(LayoutInfo*)> const& measure,
                  bool& stale);

    SRect near_;
    std::map<double, double> heights_;
    std::vector<LayoutInfo*> rows_;
    bool estimated_ = false;
    std::uint64_t made_ = 0;
    int count_ = 0;
    bool measuring_ = false;
};

}  // namespace weft
