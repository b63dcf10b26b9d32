#include "controllers/StackIndex.h"

#include <absl/container/flat_hash_set.h>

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
// A place further off counts in the last cell that way: no real note lies so far.
constexpr double kFurthestCell = 1 << 30;

bool IsRecord(LayoutInfo const* record) {
    return record != nullptr && record != LayoutInfo::NullObject;
}

std::int32_t CellAlong(double at, double origin, double side) {
    return static_cast<std::int32_t>(std::clamp(std::floor((at - origin) / side), -kFurthestCell, kFurthestCell));
}

}  // namespace

bool StackIndex::Anywhere(SRect const& frame) {
    for (double value : {frame.Left(), frame.Top(), frame.Width(), frame.Height()})
        if (!std::isfinite(value)) return true;
    return frame.Width() > kLargest || frame.Height() > kLargest;
}

StackIndex::Cell StackIndex::CellAt(double left, double top) const {
    return Cell{CellAlong(left, originX_, side_), CellAlong(top, originY_, side_)};
}

void StackIndex::Rebuild(LayoutMap const& layout, Node const* top) {
    kept_.clear();
    slots_.clear();
    cells_.clear();
    anywhere_.clear();
    firstColumn_ = firstRow_ = 0;
    lastColumn_ = lastRow_ = -1;
    widest_ = 0;
    tallest_ = 0;
    top_ = top;
    end_ = top->Sentinel();
    descendants_.reset();
    // Only the records kept: an outline makes the others when asked for.
    absl::flat_hash_map<Node const*, LayoutInfo*> records;
    records.reserve(static_cast<std::size_t>(layout.GetCount()));
    layout.ApplyToAll([&](LayoutInfo* record) {
        if (record->GetNode() != top) records.emplace(record->GetNode(), record);
    });
    // Every descendant in document order, without recursion: the order they stack in. Once every
    // record is found, no later note has one: a view that keeps records only near where it shows
    // walks no further than they lie.
    std::vector<std::pair<LayoutInfo*, std::uint32_t>> found;
    found.reserve(records.size());
    std::uint32_t rank = 0;
    Node const* next = top->Son();
    for (; next != nullptr && next != end_ && found.size() < records.size(); next = next->Next(), ++rank)
        if (auto record = records.find(next); record != records.end()) found.emplace_back(record->second, rank);
    if (next == nullptr || next == end_) descendants_ = rank;
    // The cells are as large as a few records of the spread each.
    SRect spread;
    bool any = false;
    for (auto const& [record, at] : found) {
        SRect const frame = record->Frame();
        if (Anywhere(frame)) continue;
        SRect const corner(frame.Left(), frame.Top(), frame.Left(), frame.Top());
        spread = any ? SRect(std::min(spread.Left(), corner.Left()), std::min(spread.Top(), corner.Top()),
                             std::max(spread.Right(), corner.Right()), std::max(spread.Bottom(), corner.Bottom()))
                     : corner;
        any = true;
    }
    double const cells = std::max(kFewestCells, static_cast<double>(found.size()));
    side_ = std::max(kSmallestCell, std::sqrt(spread.Width() * spread.Height() / cells));
    originX_ = spread.Left();
    originY_ = spread.Top();
    kept_.reserve(found.size());
    slots_.reserve(found.size());
    for (auto const& [record, at] : found) Add(record, at);
}

bool StackIndex::Below(Node const* note) const {
    for (Node const* father = note->Father(); father != nullptr && father != note; note = father, father = note->Father())
        if (father == top_) return true;
    return false;
}

std::uint32_t StackIndex::Descendants() {
    if (!descendants_) {
        std::uint32_t count = 0;
        for (Node const* next = top_->Son(); next != nullptr && next != end_; next = next->Next()) ++count;
        descendants_ = count;
    }
    return *descendants_;
}

absl::flat_hash_map<Node const*, std::uint32_t> StackIndex::RanksOf(std::vector<LayoutInfo*> const& added) {
    absl::flat_hash_set<Node const*> unranked;
    unranked.reserve(added.size());
    for (LayoutInfo const* record : added) unranked.insert(record->GetNode());
    absl::flat_hash_map<Node const*, std::uint32_t> ranks;
    ranks.reserve(added.size());
    // Each walk goes down the stack from an added note to the first note ranked, ranking the
    // added notes on its way: no note is walked past twice.
    std::vector<Node const*> path;
    for (LayoutInfo const* record : added) {
        if (ranks.contains(record->GetNode())) continue;
        path.assign(1, record->GetNode());
        std::uint32_t anchor = 0;
        for (Node const* next = path.back()->Next();; next = next->Next()) {
            if (next == nullptr || next == end_) {
                anchor = Descendants();
                break;
            }
            if (auto slot = slots_.find(next); slot != slots_.end()) {
                anchor = kept_[slot->second].rank;
                break;
            }
            if (auto rank = ranks.find(next); rank != ranks.end()) {
                anchor = rank->second;
                break;
            }
            path.push_back(next);
        }
        for (std::size_t at = 0; at < path.size(); ++at)
            if (unranked.contains(path[at]))
                ranks.emplace(path[at], anchor - static_cast<std::uint32_t>(path.size() - at));
    }
    return ranks;
}

void StackIndex::InsertSlot(std::vector<std::uint32_t>& slots, std::uint32_t slot) const {
    // Mostly last: records are added in stacking order.
    auto const after = std::upper_bound(slots.begin(), slots.end(), slot, [this](std::uint32_t a, std::uint32_t b) {
        return kept_[a].rank < kept_[b].rank;
    });
    slots.insert(after, slot);
}

void StackIndex::Add(LayoutInfo* record, std::uint32_t rank) {
    auto const slot = static_cast<std::uint32_t>(kept_.size());
    SRect const frame = record->Frame();
    kept_.push_back({record, frame, rank});
    slots_.emplace(record->GetNode(), slot);
    if (Anywhere(frame)) {
        InsertSlot(anywhere_, slot);
        return;
    }
    Cell const cell = CellAt(frame.Left(), frame.Top());
    InsertSlot(cells_[cell], slot);
    bool const first = firstColumn_ > lastColumn_;
    firstColumn_ = first ? cell.column : std::min(firstColumn_, cell.column);
    lastColumn_ = first ? cell.column : std::max(lastColumn_, cell.column);
    firstRow_ = first ? cell.row : std::min(firstRow_, cell.row);
    lastRow_ = first ? cell.row : std::max(lastRow_, cell.row);
    widest_ = std::max(widest_, frame.Width());
    tallest_ = std::max(tallest_, frame.Height());
}

bool StackIndex::Grow(LayoutMap const& layout, Key const& key) {
    // Only added records: the tree and the top as they were, none taken away.
    Key const& was = *key_;
    if (key.layout != was.layout || key.top != was.top || key.relinks != was.relinks || key.count < was.count ||
        static_cast<std::uint64_t>(key.count - was.count) != key.made - was.made)
        return false;
    std::optional<std::span<Node const* const>> const made = layout.MadeSince(was.made);
    if (!made) return false;
    // Those held where they were.
    for (Kept const& kept : kept_)
        if (!(kept.record->Frame() == kept.frame)) return false;
    std::vector<LayoutInfo*> added;
    added.reserve(made->size());
    for (Node const* note : *made)
        if (LayoutInfo* record = layout.Find(note); IsRecord(record) && note != top_ && Below(note))
            added.push_back(record);
    absl::flat_hash_map<Node const*, std::uint32_t> const ranks = RanksOf(added);
    std::vector<std::pair<std::uint32_t, LayoutInfo*>> ranked;
    ranked.reserve(added.size());
    for (LayoutInfo* record : added) ranked.emplace_back(ranks.at(record->GetNode()), record);
    std::sort(ranked.begin(), ranked.end());
    for (auto const& [rank, record] : ranked) Add(record, rank);
    return true;
}

std::optional<std::uint32_t> StackIndex::SlotOf(LayoutInfo const* record) const {
    auto found = slots_.find(record->GetNode());
    if (found == slots_.end() || kept_[found->second].record != record) return std::nullopt;
    return found->second;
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
        if (!key_ || !Grow(layout, key)) {
            Rebuild(layout, top);
            ++builds_;
        }
        key_ = key;
    }
    std::vector<std::uint32_t> slots;
    auto const take = [&](std::uint32_t slot) {
        if (kept_[slot].record->Frame().Overlaps(rect)) slots.push_back(slot);
    };
    if (!cells_.empty() && !rect.IsEmpty()) {
        Cell const first = CellAt(rect.Left() - widest_, rect.Top() - tallest_);
        Cell const last = CellAt(rect.Right(), rect.Bottom());
        for (std::int32_t row = std::max(first.row, firstRow_); row <= std::min(last.row, lastRow_); ++row)
            for (std::int32_t column = std::max(first.column, firstColumn_);
                 column <= std::min(last.column, lastColumn_); ++column)
                if (auto cell = cells_.find(Cell{column, row}); cell != cells_.end())
                    for (std::uint32_t slot : cell->second) take(slot);
    }
    for (std::uint32_t slot : anywhere_) take(slot);
    for (LayoutInfo* record : others)
        if (IsRecord(record) && !record->Frame().Overlaps(rect))
            if (std::optional<std::uint32_t> slot = SlotOf(record)) slots.push_back(*slot);
    std::sort(slots.begin(), slots.end(),
              [this](std::uint32_t a, std::uint32_t b) { return kept_[a].rank < kept_[b].rank; });
    slots.erase(std::unique(slots.begin(), slots.end()), slots.end());
    std::vector<Placed> near;
    near.reserve(slots.size());
    for (std::uint32_t slot : slots) near.push_back({kept_[slot].record, slot});
    return near;
}

}  // namespace weft
