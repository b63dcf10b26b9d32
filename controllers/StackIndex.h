#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "foundation/graphics/SPoint.h"
#include "foundation/graphics/SRect.h"

namespace weft {

class LayoutInfo;
class LayoutMap;
class Node;

// The records of a note's descendants in the order they stack (document order), found by where
// their frames lie: a pass over the notes near the view asks only those, however many the map
// holds. Made again by a walk of the notes once the tree, any frame or the map's records changed
// since. Main thread only.
class StackIndex {
public:
    struct Placed {
        LayoutInfo* record;
        // Its place in the stack, from 0 up to Size(), the same until the index is made again.
        std::uint32_t rank;
    };
    // The records whose frames overlap the rect, with those of the others given that are the
    // top's descendants, each once, in stacking order.
    std::vector<Placed> Near(LayoutMap const& layout, Node const* top, SRect const& rect,
                             std::span<LayoutInfo* const> others);
    std::size_t Size() const { return records_.size(); }
    // Whether the notes, their records and frames are as when the index was last asked.
    bool Current(LayoutMap const& layout, Node const* top) const;
    // Makes the index ahead of need, in part: stops once past the time, having walked some notes
    // at least, and goes on from there at the next call while nothing changed. True once current.
    bool Prepare(LayoutMap const& layout, Node const* top, std::chrono::steady_clock::time_point until);
    // Counts the times the index was made: ranks of one making mean nothing in another.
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
    // The cells one way: each as long as the side, the first at the origin; a place beyond
    // either end counts in the end's cell.
    struct Axis {
        double origin = 0;
        double side = 1;
        std::size_t count = 1;
        std::size_t Of(double at) const;
    };
    static Key KeyOf(LayoutMap const& layout, Node const* top);
    // The walk of the notes in stacking order, on from where it stopped while the key is the
    // same; stops once past the time. The index is made once the walk is done.
    using Until = std::optional<std::chrono::steady_clock::time_point>;
    bool Make(LayoutMap const& layout, Node const* top, Until until);
    // Adds the record found next, in stacking order.
    void Take(LayoutInfo* record);
    // The cells of the records found, from their corners alone: the records lie far apart.
    void Place();
    // Frames larger than a cell's reach, or not finite, are looked at by every question.
    static bool Anywhere(SRect const& frame);
    std::size_t CellOf(SRect const& frame) const;
    // The record's place in the stack; none for a record that is not the top's descendant.
    std::optional<std::uint32_t> RankOf(LayoutInfo const* record) const;

    std::optional<Key> key_;
    std::uint64_t builds_ = 0;
    // A walk under way, filling records_: what it was begun for and the next note to look at.
    std::optional<Key> walking_;
    Node* walked_ = nullptr;
    // In stacking order: a record's rank is its place here; while a walk is under way, the
    // records it found so far.
    std::vector<LayoutInfo*> records_;
    // The ranks of the other records grouped by the cell their frame's top left corner lies in,
    // each cell in stacking order; cell c holds byCell_[cellStarts_[c]] up to
    // byCell_[cellStarts_[c + 1]], row after row.
    std::vector<std::uint32_t> byCell_;
    std::vector<std::uint32_t> cellStarts_;
    std::vector<std::uint32_t> anywhere_;
    // The top left corners of the others' frames, with their ranks, in stacking order.
    struct Corner {
        std::uint32_t rank;
        SPoint at;
    };
    std::vector<Corner> corners_;
    // The largest frames in cells: a frame's top left corner lies at most this far above and
    // left of any rect it overlaps.
    double widest_ = 0;
    double tallest_ = 0;
    Axis columns_;
    Axis rows_;
};

}  // namespace weft
