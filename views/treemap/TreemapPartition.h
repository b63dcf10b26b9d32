#pragma once

#include <cstddef>
#include <vector>

#include "foundation/graphics/SRect.h"
#include "views/treemap/TreemapCells.h"

namespace weft {

// Divides a rectangle among an ordered range of cells by the pivot method, each cell's area
// in proportion to its share: the middle cell is the pivot, the cells before it take one
// region, the cells after it are split between the region beside the pivot and one beyond
// it, and each region is divided again the same way. A cell's own rectangle, once it is
// wide and high enough, is divided among its kids below a title band. The regions waiting to
// be divided are kept on a list rather than on the call stack. Main thread only.
class TreemapPartition {
public:
    static constexpr double kIndent = 4;
    // The band above a container's children that its title takes.
    static constexpr double kTitleBand = 12;

    explicit TreemapPartition(TreemapCells& cells);
    TreemapPartition(TreemapPartition const&) = delete;
    TreemapPartition& operator=(TreemapPartition const&) = delete;

    void SetIndent(double indent) { indent_ = indent; }
    // Gives the cell the rectangle and lays out its kids inside it; a hidden cell is given none.
    void Frame(std::size_t cell, SRect const& rect);
    // The index of the pivot among n notes: the middle one, the earlier of two middles.
    static std::size_t IndexOfPivot(std::size_t count) { return (count - 1) / 2; }
    // How far the rectangle's height is from 0.6 of its width, squared; 0 for no width.
    static double AspectRatio(SRect const& pivot);

private:
    // A range of the cells, waiting for its rectangle to be divided.
    struct Job {
        std::size_t begin;
        std::size_t end;
        SRect rect;
    };

    void Place(std::size_t cell, SRect const& rect);
    void Push(std::size_t begin, std::size_t end, SRect const& rect);
    void InitialPartition(Job const& job);
    void AllocateRegions(SRect const& rect);
    void TrialAllocation(SRect const& rect);
    bool TwoNodes(SRect const& rect);
    bool ThreeNodes(SRect const& rect);
    bool MoveNodeToRight();
    void MoveNodeToLeft() { ++centreEnd_; }
    double AspectRatioOfPivot() const { return AspectRatio(pivotRect_); }
    double LeftWeight() const { return leftWeight_; }
    // The pivot's share and the centre cells'; the right cells' shares.
    double CenterWeight() const { return centreWeights_[centreEnd_ - pivot_ - 1]; }
    double RightWeight();
    std::size_t CentreCount() const { return centreEnd_ - pivot_ - 1; }

    TreemapCells& cells_;
    // The cells' shares side by side: each is summed again at every level of the division.
    std::vector<double> shares_;
    double indent_ = kIndent;
    std::vector<Job> jobs_;

    // The partition being allocated: left cells [begin_, pivot_), the pivot, centre cells
    // (pivot_, centreEnd_), right cells [centreEnd_, end_).
    std::size_t begin_ = 0;
    std::size_t pivot_ = 0;
    std::size_t centreEnd_ = 0;
    std::size_t end_ = 0;
    double pivotWeight_ = 0;
    double leftWeight_ = 0;
    // By the count of centre cells: the centre weight and the right weight, the latter known
    // from rightKnown_ up.
    std::vector<double> centreWeights_;
    std::vector<double> rightWeights_;
    std::size_t rightKnown_ = 0;
    SRect leftRegion_;
    SRect centreRegion_;
    SRect rightRegion_;
    SRect pivotRect_;
};

}  // namespace weft
