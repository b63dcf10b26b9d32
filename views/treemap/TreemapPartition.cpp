/*
 * Divides rectangles among cells with a list of jobs instead of recursion. Frame places the first
 * cell, then takes one job at a time: InitialPartition loads its range and weights into the
 * members, and AllocateRegions tries splits, places the pivot and pushes the remaining ranges.
 * Place in turn pushes a job for the kids of a cell that is large enough. The members describe a
 * single job, so nothing in them outlasts the next InitialPartition.
 */
#include "views/treemap/TreemapPartition.h"

namespace weft {

TreemapPartition::TreemapPartition(TreemapCells& cells) : cells_(cells) {}

double TreemapPartition::AspectRatio(SRect const& pivot) {
    if (pivot.Width() == 0) return 0;
    // A rectangle 100 by 100 gives 0.4 squared, 0.16; one 200 wide and 100 high gives 0.01.
    double const off = pivot.Height() / pivot.Width() - 0.6;
    return off * off;
}

void TreemapPartition::Frame(std::size_t cell, SRect const& rect) {
    shares_.resize(cells_.size());
    for (std::size_t at = 0; at < cells_.size(); ++at) shares_[at] = cells_[at].share;
    Place(cell, rect);
    // Each job takes its pivot out and pushes only smaller ranges or a cell's kids, so the list
    // runs empty. A job carries its own rectangle, so the order of jobs does not change the
    // frames.
    while (!jobs_.empty()) {
        Job const job = jobs_.back();
        jobs_.pop_back();
        InitialPartition(job);
        AllocateRegions(job.rect);
    }
}

void TreemapPartition::Place(std::size_t at, SRect const& rect) {
    TreemapCell& cell = cells_[at];
    if (!cell.valid) return;
    cell.frame = rect;
    cell.placed = true;
    // The limits fit an indent of 4 and the title band of 12: a cell 9 wide and 21 high still
    // leaves its kids 1 by 1, while 8 or 20 would leave them nothing.
    if (rect.Width() <= 8 || rect.Height() <= 20 || cell.kids == 0) return;
    SRect inner = rect;
    inner.Inset(indent_, indent_);
    inner.SetTop(inner.Top() + kTitleBand);
    Push(cell.firstKid, cell.firstKid + cell.kids, inner);
}

void TreemapPartition::Push(std::size_t begin, std::size_t end, SRect const& rect) {
    // An empty range must not become a job: IndexOfPivot(0) would wrap around below zero.
    if (begin < end) jobs_.push_back({begin, end, rect});
}

void TreemapPartition::InitialPartition(Job const& job) {
    begin_ = job.begin;
    end_ = job.end;
    // Five cells from index 10 have their pivot at 12, four have it at 11.
    pivot_ = begin_ + IndexOfPivot(end_ - begin_);
    // The search starts with all cells after the pivot in the centre and none on the right.
    centreEnd_ = end_;
    leftWeight_ = 0;
    for (std::size_t i = begin_; i < pivot_; ++i) leftWeight_ += shares_[i];
    pivotWeight_ = shares_[pivot_];
    // The search only ever moves the last centre cell to the right cells and back, so the
    // centre weights for every split are known in advance, and the right weights as the search
    // reaches them.
    std::size_t const most = end_ - pivot_ - 1;
    centreWeights_.resize(most + 1);
    centreWeights_[0] = pivotWeight_;
    for (std::size_t k = 1; k <= most; ++k)
        centreWeights_[k] = centreWeights_[k - 1] + shares_[pivot_ + k];
    // Entries below rightKnown_ may hold an earlier job's values until RightWeight fills them in.
    rightWeights_.resize(most + 1);
    rightWeights_[most] = 0;
    rightKnown_ = most;
}

double TreemapPartition::RightWeight() {
    std::size_t const count = CentreCount();
    // With shares 0.2 for the pivot and 0.3 and 0.1 after it, one centre cell gives a right weight
    // of 0.1 and none gives 0.4.
    for (; rightKnown_ > count; --rightKnown_)
        rightWeights_[rightKnown_ - 1] = rightWeights_[rightKnown_] + shares_[pivot_ + rightKnown_];
    return rightWeights_[count];
}

void TreemapPartition::AllocateRegions(SRect const& rect) {
    if (begin_ == pivot_ && centreEnd_ == end_ && CentreCount() == 0) {
        Place(pivot_, rect);
        return;
    }
    // The regions belong to the latest trial, so a change of centreEnd_ needs a new trial before
    // they are read.
    TrialAllocation(rect);
    while (MoveNodeToRight()) {
        double const before = AspectRatioOfPivot();
        TrialAllocation(rect);
        if (before > AspectRatioOfPivot()) {
            MoveNodeToLeft();
            TrialAllocation(rect);
            break;
        }
    }
    // The regions are taken before Place, which may start another partition's job.
    std::size_t const begin = begin_, pivot = pivot_, centreEnd = centreEnd_, end = end_;
    SRect const left = leftRegion_, centre = centreRegion_, right = rightRegion_, pivotRect = pivotRect_;
    Place(pivot, pivotRect);
    Push(begin, pivot, left);
    Push(pivot + 1, centreEnd, centre);
    Push(centreEnd, end, right);
}

bool TreemapPartition::MoveNodeToRight() {
    // At least one cell stays in the centre beside the pivot.
    if (CentreCount() < 2) return false;
    --centreEnd_;
    return true;
}

void TreemapPartition::TrialAllocation(SRect const& rect) {
    if (TwoNodes(rect) || ThreeNodes(rect)) return;
    double const left = LeftWeight(), centre = CenterWeight(), right = RightWeight();
    double total = left + centre + right;
    // When all weights are 0, left and centre get no size and the right region gets the whole
    // rectangle.
    if (total == 0) total = 1;
    // A centre of no weight gives the pivot no room rather than a division by 0.
    double const pivotPart = centre != 0 ? pivotWeight_ / centre : 0;
    // In a horizontal rectangle 200 by 100 with left 0.2, centre 0.5 and right 0.3, the regions
    // are 40, 100 and 60 wide. A pivot of 0.25 is half the centre, so it takes the upper 50 and
    // the centre cells the rest.
    if (rect.IsHorizontal()) {
        double const leftRight = rect.Left() + left / total * rect.Width();
        double const centreRight = leftRight + centre / total * rect.Width();
        leftRegion_ = SRect(rect.Left(), rect.Top(), leftRight, rect.Bottom());
        centreRegion_ = SRect(leftRight, rect.Top(), centreRight, rect.Bottom());
        rightRegion_ = SRect(centreRight, rect.Top(), rect.Right(), rect.Bottom());
        pivotRect_ = centreRegion_;
        pivotRect_.SetHeight(rect.Height() * pivotPart);
        centreRegion_.SetTop(pivotRect_.Bottom());
    } else {
        double const leftBottom = rect.Top() + left / total * rect.Height();
        double const centreBottom = leftBottom + centre / total * rect.Height();
        leftRegion_ = SRect(rect.Left(), rect.Top(), rect.Right(), leftBottom);
        centreRegion_ = SRect(rect.Left(), leftBottom, rect.Right(), centreBottom);
        rightRegion_ = SRect(rect.Left(), centreBottom, rect.Right(), rect.Bottom());
        pivotRect_ = centreRegion_;
        pivotRect_.SetWidth(rect.Width() * pivotPart);
        centreRegion_.SetLeft(pivotRect_.Right());
    }
}

bool TreemapPartition::TwoNodes(SRect const& rect) {
    if (begin_ != pivot_ || centreEnd_ != end_ || CentreCount() != 1) return false;
    double const centre = CenterWeight();
    // Left to the general division, which copes with a centre of no weight.
    if (centre == 0) return false;
    pivotRect_ = centreRegion_ = rect;
    if (rect.IsHorizontal()) {
        pivotRect_.SetWidth(rect.Width() * (pivotWeight_ / centre));
        centreRegion_.SetLeft(pivotRect_.Right());
    } else {
        pivotRect_.SetHeight(rect.Height() * (pivotWeight_ / centre));
        centreRegion_.SetTop(pivotRect_.Bottom());
    }
    leftRegion_ = rightRegion_ = SRect();
    return true;
}

bool TreemapPartition::ThreeNodes(SRect const& rect) {
    if (pivot_ != begin_ + 1 || centreEnd_ != end_ || CentreCount() != 1) return false;
    // The centre note becomes the right note.
    centreEnd_ = pivot_ + 1;
    // Read only after centreEnd_ has moved: shares 0.5, 0.3 and 0.2 now give centre 0.3 and right
    // 0.2 instead of 0.5 and 0.
    double const left = LeftWeight(), centre = CenterWeight(), right = RightWeight();
    double total = left + centre + right;
    if (total == 0) total = 1;
    leftRegion_ = pivotRect_ = rightRegion_ = rect;
    centreRegion_ = SRect();
    // At 150 by 100 the limit is 93.75, so the three are stacked; at 200 by 100 it is 125, so they
    // stand side by side.
    if (rect.Height() >= rect.Width() / 1.6) {
        leftRegion_.SetHeight(left / total * rect.Height());
        pivotRect_.SetTop(leftRegion_.Bottom());
        pivotRect_.SetHeight(centre / total * rect.Height());
        // The last note takes what remains, so rounding leaves no gap at the edge.
        rightRegion_.SetTop(pivotRect_.Bottom());
    } else {
        leftRegion_.SetWidth(left / total * rect.Width());
        pivotRect_.SetLeft(leftRegion_.Right());
        pivotRect_.SetWidth(centre / total * rect.Width());
        rightRegion_.SetLeft(pivotRect_.Right());
    }
    return true;
}

}  // namespace weft
