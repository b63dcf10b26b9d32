#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <unordered_map>
#include <unordered_set>

#include "foundation/graphics/SRect.h"

namespace weft {

class LayoutInfo;
class LayoutMap;
class Node;

// The shown rows of an outline or a chart, one below another in the order they were laid out,
// for a pass that measures only the rows near the view and gives records only to the notes that
// need one: a row elsewhere takes the height last measured for a row of its text size (a row
// without a record, that of the first kind measured), and is measured once a scroll brings it
// near, moving the rows below it by what it grew. Main thread only.
class RowsNearView {
public:
    // Small: a view may have a hundred thousand rows.
    struct Row {
        Node* note = nullptr;
        // None until the note's record is made.
        LayoutInfo* record = nullptr;
        double top = 0;
        double height = 0;
        int depth = 0;
        bool measured = false;
        double Bottom() const { return top + height; }
    };

    // A pass begins: it measures rows within a view's height of the port, or every row when the
    // port is empty.
    void Begin(SRect const& port);
    bool Near(SRect const& frame) const;
    // The least height measured this pass for a row of the kind (its text size, or the height
    // that size gives it before it is measured); 0 for none yet.
    double Estimate(double kind) const;
    // The estimate of a row whose kind is not known: that of the first kind measured.
    double Usual() const { return Estimate(firstKind_); }
    void Measured(double kind, double height);
    // A shown row, in order, and its frame.
    void Add(Row const& row, SRect const& frame);
    // The note's record was made after the pass placed its row.
    void Made(Row& row, LayoutInfo* record);
    // Whether the record is that of a row of this pass.
    bool Placed(LayoutInfo const* record) const { return placed_.contains(record); }
    // The pass has placed every row of the layout map.
    void End(LayoutMap const& layout);

    // The row of the note shown by the last pass; none for a note without one.
    Row* Find(Node const* note);
    std::size_t Count() const { return rows_.size(); }
    Row const& At(std::size_t index) const { return rows_[index]; }
    // The place of the row among the rows, for a row `Find` answered.
    int IndexOf(Row const& row) const { return static_cast<int>(places_.at(row.note)); }
    // The union of the rows' frames; empty without rows.
    SRect Box() const;
    // Lends the layout map these rows for as long as their owner lasts: `make` makes the record of
    // a note far from the view when first asked for, and the map's box is the rows' box.
    void LendTo(LayoutMap& layout, std::weak_ptr<void const> owner, std::function<void(Node const*)> make);

    // Measures the rows near the port not measured yet, each by `measure`, which gives the row
    // its record and sets the record's frame and title height, then moves the rows below and,
    // when any moved, calls `moved` to resize the content; the scroll that resizing reports
    // again measures nothing. Answers whether the map has removed a record since the pass:
    // nothing is measured then.
    bool MeasureNear(SRect const& port, LayoutMap const& layout, std::function<void(Row&)> const& measure,
                     std::function<void()> const& moved);

private:
    // Answers whether any row moved.
    bool MoveNear(SRect const& port, LayoutMap const& layout, std::function<void(Row&)> const& measure,
                  bool& stale);

    SRect near_;
    std::map<double, double> heights_;
    double firstKind_ = 0;
    // How far left and right the rows reach.
    double left_ = 0;
    double right_ = 0;
    // In small blocks, which the heap has at hand, where a view's hundred thousand rows in one
    // block would take fresh pages from the system, each time the block grew, on the switch.
    std::deque<Row> rows_;
    // Made on the first question after a pass.
    std::unordered_map<Node const*, std::size_t> places_;
    std::unordered_set<LayoutInfo const*> placed_;
    bool estimated_ = false;
    std::uint64_t made_ = 0;
    int count_ = 0;
    bool measuring_ = false;
};

}  // namespace weft
