/*
 * Keeps the rows of a layout so that only those near the port need measuring, while the others
 * carry estimated heights. A pass calls Begin, adds rows from top to bottom with the help of Near,
 * Estimate and Measured, and closes with End, which notes the map's counters. When the port moves,
 * MeasureNear measures the estimated rows it meets and shifts those below, or reports that the
 * rows no longer match the map.
 */
#include "views/framework/RowsNearView.h"

#include <algorithm>
#include <cstdint>
#include <utility>

#include "views/framework/ItemViews.h"
#include "views/framework/LayoutInfo.h"
#include "views/framework/LayoutMap.h"

namespace weft {

void RowsNearView::Begin(SRect const& port) {
    near_ = port;
    if (!near_.IsEmpty()) near_.Inflate(0, port.Height());
    heights_.clear();
    firstKind_ = 0;
    rows_.clear();
    places_.clear();
    placed_.clear();
    estimated_ = false;
}

// With an empty port every row counts as near, so nothing is left to an estimate.
bool RowsNearView::Near(SRect const& frame) const {
    return near_.IsEmpty() || (frame.Bottom() >= near_.Top() && frame.Top() <= near_.Bottom());
}

double RowsNearView::Estimate(double kind) const {
    auto const found = heights_.find(kind);
    return found != heights_.end() ? found->second : 0;
}

void RowsNearView::Measured(double kind, double height) {
    if (heights_.empty()) firstKind_ = kind;
    // The least is the one-line row most titles make.
    double& least = heights_.try_emplace(kind, height).first->second;
    // Heights of 33, 21 and 40 for one kind leave 21 as its estimate.
    least = std::min(least, height);
}

void RowsNearView::Add(Row const& row, SRect const& frame) {
    // Begin does not reset the left and right edges, so the first row sets them.
    left_ = rows_.empty() ? frame.Left() : std::min(left_, frame.Left());
    right_ = rows_.empty() ? frame.Right() : std::max(right_, frame.Right());
    rows_.push_back(row);
    if (row.record != nullptr) placed_.insert(row.record);
    estimated_ = estimated_ || !row.measured;
}

void RowsNearView::Made(Row& row, LayoutInfo* record) {
    row.record = record;
    SRect const frame = record->Frame();
    row.top = frame.Top();
    row.height = frame.Height();
    left_ = std::min(left_, frame.Left());
    right_ = std::max(right_, frame.Right());
    placed_.insert(record);
}

void RowsNearView::End(LayoutMap const& layout) {
    made_ = layout.RecordsMade();
    count_ = layout.GetCount();
}

RowsNearView::Row* RowsNearView::Find(Node const* note) {
    // Rows are only added, and a question may come while a pass adds them.
    for (std::size_t place = places_.size(); place < rows_.size(); ++place) places_.emplace(rows_[place].note, place);
    auto const found = places_.find(note);
    return found != places_.end() ? &rows_[found->second] : nullptr;
}

SRect RowsNearView::Box() const {
    if (rows_.empty()) return {};
    // Each row lies below the one before it.
    return SRect(left_, rows_.front().top, right_, rows_.back().Bottom());
}

void RowsNearView::LendTo(LayoutMap& layout, std::weak_ptr<void const> owner,
                          std::function<void(Node const*)> make) {
    // The second function uses `this` unguarded but for the owner, so the owner must not outlive
    // this object.
    layout.SetMaker(
        [owner, make = std::move(make)](Node const* note) {
            if (!owner.expired()) make(note);
        },
        [owner, this] { return owner.expired() ? SRect() : Box(); });
}

bool RowsNearView::MeasureNear(SRect const& port, LayoutMap const& layout, std::function<void(Row&)> const& measure,
                               std::function<void()> const& moved) {
    // The callback `moved` may lead back here; the flag stops a second round from changing the
    // rows meanwhile.
    if (measuring_) return false;
    bool stale = false;
    if (MoveNear(port, layout, measure, stale)) {
        measuring_ = true;
        moved();
        measuring_ = false;
    }
    return stale;
}

bool RowsNearView::MoveNear(SRect const& port, LayoutMap const& layout, std::function<void(Row&)> const& measure,
                            bool& stale) {
    // Records made since leave the rows in place; a record removed may have been one of them.
    auto const made = static_cast<std::int64_t>(layout.RecordsMade() - made_);
    // If 3 records were made since End, the count must have grown by 3; growth of 2 means one was
    // removed.
    stale = estimated_ && layout.GetCount() - count_ != made;
    if (!estimated_ || stale || port.IsEmpty()) return false;
    SRect near = port;
    near.Inflate(0, port.Height());
    // The binary search relies on the rows being in order from top to bottom.
    auto at = std::partition_point(rows_.begin(), rows_.end(),
                                   [&](Row const& row) { return row.Bottom() < near.Top(); });
    double shift = 0;
    auto const move = [&shift](Row& row) {
        if (shift == 0) return;
        row.top += shift;
        if (row.record == nullptr) return;
        row.record->OffsetFrame(0, shift);
        if (ItemView* item = row.record->View()) item->SetFrame(row.record->Frame());
    };
    // Rows not yet reached still have their old top, hence the added shift.
    for (; at != rows_.end() && at->top + shift <= near.Bottom(); ++at) {
        Row& row = *at;
        move(row);
        if (row.measured) continue;
        double const before = row.height;
        measure(row);
        row.measured = true;
        if (row.record == nullptr) continue;
        SRect const frame = row.record->Frame();
        row.top = frame.Top();
        row.height = frame.Height();
        // An estimate of 21 that measures 33 pushes every later row down by 12.
        shift += row.height - before;
        if (ItemView* item = row.record->View()) item->SetFrame(frame);
    }
    if (shift == 0) return false;
    // Rows beyond the near area move too, though they stay unmeasured, so that no gap or overlap
    // opens.
    for (; at != rows_.end(); ++at) move(*at);
    return true;
}

}  // namespace weft
