#include "controllers/StackIndex.h"

#include <algorithm>
#include <cmath>

#include "foundation/trees/TreeRelinks.h"
#include "model/nodes/Node.h"
#include "views/framework/LayoutInfo.h"
#include "views/framework/LayoutMap.h"

namespace weft {

namespace {

// Frames wider or taller are looked at by every question: the cells of the others are looked
// at as far above and left of a rect as the largest of them reaches.
constexpr double kLargest = 1024;
constexpr double kSmallestCell = 64;
// Cells enough that each holds a few records, however they are spread.
constexpr double kFewestCells = 1024;
// However long and thin the spread.
constexpr double kMostCellsAlong = 1 << 16;

bool IsRecord(LayoutInfo const* record) {
    return record != nullptr && record != LayoutInfo::NullObject;
}

}  // namespace

std::size_t StackIndex::Axis::Of(double at) const {
    double const cell = std::floor((at - origin) / side);
    return static_cast<std::size_t>(std::clamp(cell, 0.0, static_cast<double>(count - 1)));
}

bool StackIndex::Anywhere(SRect const& frame) {
    for (double value : {frame.Left(), frame.Top(), frame.Width(), frame.Height()})
        if (!std::isfinite(value)) return true;
    return frame.Width() > kLargest || frame.Height() > kLargest;
}

std::size_t StackIndex::CellOf(SRect const& frame) const {
    return rows_.Of(frame.Top()) * columns_.count + columns_.Of(frame.Left());
}

void StackIndex::Rebuild(LayoutMap const& layout, Node const* top) {
    records_.clear();
    byCell_.clear();
    anywhere_.clear();
    widest_ = 0;
    tallest_ = 0;
    // Every descendant in document order, without recursion: the order they stack in. Only the
    // records kept: an outline makes the others when asked for. Once every record the map keeps
    // but the top's own is found, no later note has one: a view that keeps records only near
    // where it shows walks no further than they lie.
    auto const kept = static_cast<std::size_t>(layout.GetCount()) - (IsRecord(layout.Find(top)) ? 1 : 0);
    Node* const after = top->Sentinel();
    for (Node* next = top->Son(); next != nullptr && next != after && records_.size() < kept; next = next->Next())
        if (LayoutInfo* record = layout.Find(next); IsRecord(record)) records_.push_back(record);
    SRect spread;
    bool any = false;
    for (LayoutInfo const* record : records_) {
        SRect const frame = record->Frame();
        if (Anywhere(frame)) continue;
        SRect const corner(frame.Left(), frame.Top(), frame.Left(), frame.Top());
        spread = any ? SRect(std::min(spread.Left(), corner.Left()), std::min(spread.Top(), corner.Top()),
                             std::max(spread.Right(), corner.Right()), std::max(spread.Bottom(), corner.Bottom()))
                     : corner;
        any = true;
    }
    double const cells = std::max(kFewestCells, static_cast<double>(records_.size()));
    double const side = std::max({kSmallestCell, std::sqrt(spread.Width() * spread.Height() / cells),
                                  std::max(spread.Width(), spread.Height()) / kMostCellsAlong});
    auto const axis = [side](double origin, double length) {
        return Axis{origin, side, static_cast<std::size_t>(std::floor(length / side)) + 1};
    };
    columns_ = axis(spread.Left(), spread.Width());
    rows_ = axis(spread.Top(), spread.Height());
    // Counted, then placed: each cell keeps the stacking order.
    std::size_t const count = columns_.count * rows_.count;
    cellStarts_.assign(count + 1, 0);
    std::vector<std::size_t> cellOf(records_.size(), count);
    for (std::size_t rank = 0; rank < records_.size(); ++rank) {
        SRect const frame = records_[rank]->Frame();
        if (Anywhere(frame)) {
            anywhere_.push_back(static_cast<std::uint32_t>(rank));
            continue;
        }
        cellOf[rank] = CellOf(frame);
        ++cellStarts_[cellOf[rank] + 1];
        widest_ = std::max(widest_, frame.Width());
        tallest_ = std::max(tallest_, frame.Height());
    }
    for (std::size_t cell = 0; cell < count; ++cell) cellStarts_[cell + 1] += cellStarts_[cell];
    byCell_.resize(cellStarts_.back());
    std::vector<std::uint32_t> next(cellStarts_.begin(), cellStarts_.end() - 1);
    for (std::size_t rank = 0; rank < records_.size(); ++rank)
        if (cellOf[rank] < count) byCell_[next[cellOf[rank]]++] = static_cast<std::uint32_t>(rank);
}

std::optional<std::uint32_t> StackIndex::RankOf(LayoutInfo const* record) const {
    auto const is = [&](std::uint32_t rank) { return records_[rank] == record; };
    if (Anywhere(record->Frame())) {
        auto found = std::find_if(anywhere_.begin(), anywhere_.end(), is);
        return found != anywhere_.end() ? std::optional(*found) : std::nullopt;
    }
    std::size_t const cell = CellOf(record->Frame());
    auto const first = byCell_.begin() + cellStarts_[cell], last = byCell_.begin() + cellStarts_[cell + 1];
    auto found = std::find_if(first, last, is);
    return found != last ? std::optional(*found) : std::nullopt;
}

StackIndex::Key StackIndex::KeyOf(LayoutMap const& layout, Node const* top) {
    return Key{&layout, top, layout.RecordsMade(), layout.GetCount(), TreeRelinks(), LayoutInfo::FrameChanges()};
}

bool StackIndex::Current(LayoutMap const& layout, Node const* top) const {
    return key_ == KeyOf(layout, top);
}

std::vector<StackIndex::Placed> StackIndex::Near(LayoutMap const& layout, Node const* top, SRect const& rect,
                                                 std::span<LayoutInfo* const> others) {
    Key const key = KeyOf(layout, top);
    if (key_ != key) {
        Rebuild(layout, top);
        key_ = key;
        ++builds_;
    }
    std::vector<std::uint32_t> ranks;
    auto const take = [&](std::uint32_t rank) {
        if (records_[rank]->Frame().Overlaps(rect)) ranks.push_back(rank);
    };
    if (!byCell_.empty() && !rect.IsEmpty()) {
        std::size_t const left = columns_.Of(rect.Left() - widest_), right = columns_.Of(rect.Right());
        std::size_t const lastRow = rows_.Of(rect.Bottom());
        for (std::size_t row = rows_.Of(rect.Top() - tallest_); row <= lastRow; ++row)
            for (std::uint32_t at = cellStarts_[row * columns_.count + left];
                 at < cellStarts_[row * columns_.count + right + 1]; ++at)
                take(byCell_[at]);
    }
    for (std::uint32_t rank : anywhere_) take(rank);
    for (LayoutInfo* record : others)
        if (IsRecord(record) && !record->Frame().Overlaps(rect))
            if (std::optional<std::uint32_t> rank = RankOf(record)) ranks.push_back(*rank);
    std::sort(ranks.begin(), ranks.end());
    ranks.erase(std::unique(ranks.begin(), ranks.end()), ranks.end());
    std::vector<Placed> near;
    near.reserve(ranks.size());
    for (std::uint32_t rank : ranks) near.push_back({records_[rank], rank});
    return near;
}

}  // namespace weft
