#pragma once

#include <cstddef>
#include <deque>
#include <vector>

#include "foundation/graphics/SRect.h"
#include "views/treemap/TreemapKids.h"

namespace weft {

class LayoutHolder;
class LayoutInfo;

// Divides a rectangle among an ordered list of notes by the pivot method, each note's area
// in proportion to its share: the middle note is the pivot, the notes before it take one
// region, the notes after it are split between the region beside the pivot and one beyond
// it, and each region is divided again the same way. A note's own rectangle, once it is
// wide and high enough, is divided among its children below a title band. The regions and
// subtrees waiting to be divided are kept on a list rather than on the call stack. Main
// thread only.
class TreemapPartition {
public:
    static constexpr double kIndent = 4;
    // The band above a container's children that its title takes.
    static constexpr double kTitleBand = 12;

    explicit TreemapPartition(LayoutHolder& holder);
    virtual ~TreemapPartition();
    TreemapPartition(TreemapPartition const&) = delete;
    TreemapPartition& operator=(TreemapPartition const&) = delete;

    void SetIndent(double indent) { indent_ = indent; }
    // The records of the note's children that are not adornments, in order. A child without
    // a valid record keeps its place in the list and weighs nothing.
    std::vector<LayoutInfo*> Kids(LayoutInfo const* record) const;
    // Kids gathered for this pass, read instead of the records of the notes' children; none
    // to look them up.
    void UseKids(TreemapKids const* kids) { kids_ = kids; }
    // Lays out the ordered records in the rectangle, and their subtrees in their rectangles.
    void Partition(std::vector<LayoutInfo*> notes, SRect const& rect);
    // Gives the record its rectangle and lays out its children inside it.
    void RecordFrame(LayoutInfo* record, SRect const& rect);
    // The index of the pivot among n notes: the middle one, the earlier of two middles.
    static std::size_t IndexOfPivot(std::size_t count) { return (count - 1) / 2; }
    // How far the rectangle's height is from 0.6 of its width, squared; 0 for no width.
    static double AspectRatio(SRect const& pivot);

private:
    // A range of one of the lists, waiting for its rectangle to be divided.
    struct Job {
        std::size_t list;
        std::size_t begin;
        std::size_t end;
        SRect rect;
    };

    // Adds a list and its records' shares; answers its index.
    std::size_t AddList(std::vector<LayoutInfo*> notes);
    void Record(LayoutInfo* record, SRect const& rect);
    // Record for a record of a list: AddList has left none there but valid ones.
    void Place(LayoutInfo* record, SRect const& rect);
    void Push(std::size_t list, std::size_t begin, std::size_t end, SRect const& rect);
    void Drain();
    void InitialPartition(Job const& job);
    void AllocateRegions(SRect const& rect);
    void TrialAllocation(SRect const& rect);
    bool TwoNodes(SRect const& rect);
    bool ThreeNodes(SRect const& rect);
    bool MoveNodeToRight();
    void MoveNodeToLeft() { ++centreEnd_; }
    double AspectRatioOfPivot() const { return AspectRatio(pivotRect_); }
    double LeftWeight() const { return leftWeight_; }
    // The pivot's share and the centre notes'.
    double CenterWeight() const { return centreWeights_[centreEnd_ - pivot_ - 1]; }
    double RightWeight() const { return rightWeights_[centreEnd_ - pivot_ - 1]; }
    std::size_t CentreCount() const { return centreEnd_ - pivot_ - 1; }

    LayoutHolder& holder_;
    double indent_ = kIndent;
    TreemapKids const* kids_ = nullptr;
    // Every list handed in or made of a note's kids during one division, until it ends.
    std::deque<std::vector<LayoutInfo*>> lists_;
    // The share of each record of each list, read once: a record's share is summed again at
    // every level of the division.
    std::deque<std::vector<double>> shares_;
    std::vector<Job> jobs_;
    bool draining_ = false;

    // The partition being allocated: left notes [begin_, pivot_), the pivot, centre notes
    // (pivot_, centreEnd_), right notes [centreEnd_, end_) of list_.
    std::size_t list_ = 0;
    std::size_t begin_ = 0;
    std::size_t pivot_ = 0;
    std::size_t centreEnd_ = 0;
    std::size_t end_ = 0;
    double pivotWeight_ = 0;
    double leftWeight_ = 0;
    // By the count of centre notes: the centre weight and the right weight.
    std::vector<double> centreWeights_;
    std::vector<double> rightWeights_;
    SRect leftRegion_;
    SRect centreRegion_;
    SRect rightRegion_;
    SRect pivotRect_;
};

}  // namespace weft
