#include "views/framework/RowsNearView.h"

#include <algorithm>
#include <cstdint>

#include "views/framework/ItemViews.h"
#include "views/framework/LayoutInfo.h"
#include "views/framework/LayoutMap.h"

namespace weft {

void RowsNearView::Begin(SRect const& port) {
    near_ = port;
    if (!near_.IsEmpty()) near_.Inflate(0, port.Height());
    heights_.clear();
    rows_.clear();
    estimated_ = false;
}

bool RowsNearView::Near(SRect const& frame) const {
    return near_.IsEmpty() || (frame.Bottom() >= near_.Top() && frame.Top() <= near_.Bottom());
}

double RowsNearView::Estimate(double kind) const {
    auto const found = heights_.find(kind);
    return found != heights_.end() ? found->second : 0;
}

void RowsNearView::Measured(double kind, double height) {
    // The least is the one-line row most titles make.
    double& least = heights_.try_emplace(kind, height).first->second;
    least = std::min(least, height);
}

void RowsNearView::Add(LayoutInfo* row, bool estimated) {
    rows_.push_back(row);
    estimated_ = estimated_ || estimated;
}

void RowsNearView::End(LayoutMap const& layout) {
    made_ = layout.RecordsMade();
    count_ = layout.GetCount();
}

bool RowsNearView::MeasureNear(SRect const& port, LayoutMap const& layout,
                               std::function<void(LayoutInfo*)> const& measure, std::function<void()> const& moved) {
    if (measuring_) return false;
    bool stale = false;
    if (MoveNear(port, layout, measure, stale)) {
        measuring_ = true;
        moved();
        measuring_ = false;
    }
    return stale;
}

bool RowsNearView::MoveNear(SRect const& port, LayoutMap const& layout,
                            std::function<void(LayoutInfo*)> const& measure, bool& stale) {
    // Records made since leave the rows in place; a record removed may have been one of them.
    auto const made = static_cast<std::int64_t>(layout.RecordsMade() - made_);
    stale = estimated_ && layout.GetCount() - count_ != made;
    if (!estimated_ || stale || port.IsEmpty()) return false;
    SRect near = port;
    near.Inflate(0, port.Height());
    auto at = std::partition_point(rows_.begin(), rows_.end(),
                                   [&](LayoutInfo const* row) { return row->Frame().Bottom() < near.Top(); });
    double shift = 0;
    auto const move = [&shift](LayoutInfo* row) {
        if (shift == 0) return;
        row->OffsetFrame(0, shift);
        if (ItemView* item = row->View()) item->SetFrame(row->Frame());
    };
    for (; at != rows_.end() && (*at)->Frame().Top() + shift <= near.Bottom(); ++at) {
        LayoutInfo* row = *at;
        move(row);
        if (row->TitleHeight() > 0) continue;
        double const before = row->Frame().Height();
        measure(row);
        shift += row->Frame().Height() - before;
        if (ItemView* item = row->View()) item->SetFrame(row->Frame());
    }
    if (shift == 0) return false;
    for (; at != rows_.end(); ++at) move(*at);
    return true;
}

}  // namespace weft
