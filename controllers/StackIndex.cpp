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

bool StackIndex::Make(LayoutMap const& layout, Node const* top, Until until) {
    // How many notes between looks at the clock: each costs a search of the records.
    constexpr std::size_t kNotesAtOnce = 128;
    Key const key = KeyOf(layout, top);
    if (walking_ != key) {
        // From the first note again; the index is not current until the walk ends.
        key_.reset();
        walking_ = key;
        walked_ = top->Son();
        records_.clear();
        anywhere_.clear();
        corners_.clear();
        widest_ = 0;
        tallest_ = 0;
    }
    // Every descendant in document order, without recursion: the order they stack in. Only the
    // records kept: an outline makes the others when asked for. Once every record the map keeps
    // but the top's own is found, no later note has one: a view that keeps records only near
    // where it shows walks no further than they lie.
    auto const kept = static_cast<std::size_t>(layout.GetCount()) - (IsRecord(layout.Find(top)) ? 1 : 0);
    Node* const after = top->Sentinel();
    for (std::size_t looked = 1; walked_ != nullptr && walked_ != after && records_.size() < kept;
         walked_ = walked_->Next(), ++looked) {
        if (until && looked % kNotesAtOnce == 0 && std::chrono::steady_clock::now() >= *until) return false;
        if (LayoutInfo* record = layout.Find(walked_); IsRecord(record)) Take(record);
    }
    walking_.reset();
    Place();
    key_ = key;
    ++builds_;
    return true;
}

void StackIndex::Take(LayoutInfo* record) {
    auto const rank = static_cast<std::uint32_t>(records_.size());
    records_.push_back(record);
    SRect const frame = record->Frame();
    if (Anywhere(frame)) {
        anywhere_.push_back(rank);
        return;
    }
    corners_.push_back({rank, frame.TopLeft()});
    widest_ = std::max(widest_, frame.Width());
    tallest_ = std::max(tallest_, frame.Height());
}

void StackIndex::Place() {
    SRect spread;
    for (Corner const& corner : corners_)
        spread = &corner == corners_.data()
                     ? SRect(corner.at.x, corner.at.y, corner.at.x, corner.at.y)
                     : SRect(std::min(spread.Left(), corner.at.x), std::min(spread.Top(), corner.at.y),
                             std::max(spread.Right(), corner.at.x), std::max(spread.Bottom(), corner.at.y));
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
    std::vector<std::size_t> cellOf(corners_.size());
    for (std::size_t place = 0; place < corners_.size(); ++place) {
        SPoint const at = corners_[place].at;
        cellOf[place] = CellOf(SRect(at.x, at.y, at.x, at.y));
        ++cellStarts_[cellOf[place] + 1];
    }
    for (std::size_t cell = 0; cell < count; ++cell) cellStarts_[cell + 1] += cellStarts_[cell];
    byCell_.resize(cellStarts_.back());
    std::vector<std::uint32_t> next(cellStarts_.begin(), cellStarts_.end() - 1);
    for (std::size_t place = 0; place < corners_.size(); ++place)
        byCell_[next[cellOf[place]]++] = corners_[place].rank;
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

bool StackIndex::Prepare(LayoutMap const& layout, Node const* top,
                         std::chrono::steady_clock::time_point until) {
    return Current(layout, top) || Make(layout, top, until);
}

std::vector<StackIndex::Placed> StackIndex::Near(LayoutMap const& layout, Node const* top, SRect const& rect,
                                                 std::span<LayoutInfo* const> others) {
    if (!Current(layout, top)) Make(layout, top, std::nullopt);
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
