#pragma once

#include <absl/container/flat_hash_map.h>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "foundation/graphics/SRect.h"

namespace weft {

class LayoutInfo;
class LayoutMap;
class Node;

// The records of a note's descendants in the order they stack (document order), found by where
// their frames lie: a pass over the notes near the view asks only those, however many the map
// holds. Made again by a walk of the notes once the tree, a frame it holds or the map's records
// other than by new ones changed since; records the map only added since, as a map does when
// a scroll leaves the notes it has records for, are added to it. Main thread only.
class StackIndex {
public:
    struct Placed {
        LayoutInfo* record;
        // Its number in the index, below Size(): the same until the index is made again, however
        // many records are added meanwhile.
        std::uint32_t slot;
    };
    // The records whose frames overlap the rect, with those of the others given that are the
    // top's descendants, each once, in stacking order.
    std::vector<Placed> Near(LayoutMap const& layout, Node const* top, SRect const& rect,
                             std::span<LayoutInfo* const> others);
    std::size_t Size() const { return kept_.size(); }
    // Whether the notes, their records and frames are as when the index was last asked.
    bool Current(LayoutMap const& layout, Node const* top) const;
    // Counts the times the index was made: slots of one making mean nothing in another.
    std::uint64_t Builds() const { return builds_; }

private:
    struct Key {
        LayoutMap const* layout = nullptr;
        Node const* top = nullptr;
        std::uint64_t made = 0;
        int count = 0;
        std::uint64_t relinks = 0;
        std::uint64_t frames = 0;
        bool operator==(Key const&) const = default;
    };
    struct Kept {
        LayoutInfo* record;
        // As it was added: a frame changed since is another place in the cells.
        SRect frame;
        // The note's place among the top's descendants in document order.
        std::uint32_t rank;
    };
    struct Cell {
        std::int32_t column;
        std::int32_t row;
        bool operator==(Cell const&) const = default;
        template <typename H>
        friend H AbslHashValue(H hash, Cell const& cell) {
            return H::combine(std::move(hash), cell.column, cell.row);
        }
    };
    static Key KeyOf(LayoutMap const& layout, Node const* top);
    void Rebuild(LayoutMap const& layout, Node const* top);
    // Whether the map only made records since the key: then those are added, and true.
    bool Grow(LayoutMap const& layout, Key const& key);
    // The ranks of the added notes, from the nearest note after each whose rank is known.
    absl::flat_hash_map<Node const*, std::uint32_t> RanksOf(std::vector<LayoutInfo*> const& added);
    bool Below(Node const* note) const;
    // How many descendants the top has, counted on first need.
    std::uint32_t Descendants();
    void Add(LayoutInfo* record, std::uint32_t rank);
    // Frames larger than a cell's reach, or not finite, are looked at by every question.
    static bool Anywhere(SRect const& frame);
    Cell CellAt(double left, double top) const;
    void InsertSlot(std::vector<std::uint32_t>& slots, std::uint32_t slot) const;
    // The record's slot; none for a record that is not the top's descendant.
    std::optional<std::uint32_t> SlotOf(LayoutInfo const* record) const;

    std::optional<Key> key_;
    std::uint64_t builds_ = 0;
    Node const* top_ = nullptr;
    // The note after the top's last descendant.
    Node const* end_ = nullptr;
    std::optional<std::uint32_t> descendants_;
    std::vector<Kept> kept_;
    absl::flat_hash_map<Node const*, std::uint32_t> slots_;
    // The slots of the other records by the cell their frame's top left corner lies in, each in
    // stacking order; the cells go from the first corner found, as many as hold any.
    absl::flat_hash_map<Cell, std::vector<std::uint32_t>> cells_;
    std::vector<std::uint32_t> anywhere_;
    double originX_ = 0;
    double originY_ = 0;
    double side_ = 1;
    // The cells holding any: a question looks no further.
    std::int32_t firstColumn_ = 0, lastColumn_ = -1, firstRow_ = 0, lastRow_ = -1;
    // The largest frames in cells: a frame's top left corner lies at most this far above and
    // left of any rect it overlaps.
    double widest_ = 0;
    double tallest_ = 0;
};

}  // namespace weft
