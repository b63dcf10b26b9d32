#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "foundation/graphics/SPoint.h"
#include "views/framework/LayoutPolicy.h"
#include "views/treemap/TreemapCells.h"

namespace weft {

// The layout policy of treemaps: the view fills its visible area with the shown container's
// subtree, each note a rectangle inside its parent's, sized by its weight. A treemap has no
// expanding or collapsing and no item views; its drawing policy paints every rectangle large
// enough to see. A pass weighs and frames the notes apart from their records, and gives records
// only to the notes that had one and to those large enough to draw: the map makes any other
// note's record, as the pass left it, when it is first asked for. Main thread only.
class TreemapLayoutPolicy : public LayoutPolicy {
public:
    std::shared_ptr<LayoutPolicy> Clone() const override;
    // The pass ends with DoLayout.
    void Finish(std::shared_ptr<KlxMapView>, std::shared_ptr<LayoutHolder>, Node*) override {}
    // Selects the container and its visible descendants but adornments and separators.
    void SelectAll() override;
    void Expand(KlxMapView*, LayoutHolder&, NodeVector const&) override {}
    void Collapse(KlxMapView*, LayoutHolder&, NodeVector const&) override {}
    void ToggleExpand(KlxMapView*, LayoutHolder&, NodeVector const&) override {}
    void ExpandAll(KlxMapView*, LayoutHolder&, Node const*) override {}
    void CollapseAll(KlxMapView*, LayoutHolder&, Node const*) override {}
    // The deepest note in use whose rectangle holds the point; a later child wins. The last
    // answer is kept until the point, the records, their frames or the tree change: the menus
    // ask it of the same point several times over, and each walk reads every sibling. Only the
    // note answered is given its record.
    LayoutInfo* NodeHitBy(Node const* note, SPoint const& point) const override;
    std::string WeightExpression() const override { return weightExpression_; }
    void SetWeightExpression(std::string const& text) override { weightExpression_ = text; }
    double TreemapIndent() const override { return 4; }
    // The container's subtree, weighed afresh.
    void DoPrepare(Node* container) override;
    // The container fills the view and its subtree is partitioned inside it; the map is lent
    // the pass's cells.
    void DoLayout(Node* container) override;
    // The view's frame is its visible rectangle at the view's scale, never scrolled.
    void UpdateBounds() override;
    SRect AdjustMargins(SRect const& box, SRect const& port) override;
    // The cells fill the view both ways: a view of another width or height needs them laid
    // out again. A view of no size has nothing to lay out for.
    bool ViewWasResized() override;

    // The record takes the rectangle as its frame.
    virtual void StandardLayout(LayoutInfo* record, SRect const& rect);
    // The note's record, made when missing: expanded, visible when it can be laid out, in use.
    virtual LayoutInfo* InitializeLayout(Node* note);

private:
    struct HitKey {
        LayoutMap const* layout;
        Node const* note;
        SPoint point;
        std::uint64_t recordsMade;
        int records;
        std::uint64_t relinks;
        std::uint64_t frameChanges;
        bool operator==(HitKey const&) const = default;
    };
    struct KeptHit {
        HitKey key;
        LayoutInfo* record;
    };
    static constexpr std::size_t kNoCell = std::numeric_limits<std::size_t>::max();
    // A hit walk's answer: a record, or a cell whose record is not made yet.
    struct Hit {
        LayoutInfo* record = nullptr;
        std::size_t cell = kNoCell;
        bool Found() const { return record != nullptr || cell != kNoCell; }
    };
    // What the last pass weighed and framed, and what it knew of the map when it was done.
    struct Pass {
        TreemapCells cells;
        // The cells whose notes had their records when the pass began.
        std::vector<std::pair<std::size_t, LayoutInfo*>> kept;
        LayoutMap const* layout = nullptr;
        std::uint64_t relinks = 0;
        std::uint64_t gone = 0;
        bool framed = false;
        // Cells by note, made on the first question after the pass.
        std::unordered_map<Node const*, std::size_t> places;
    };

    HitKey KeyFor(LayoutMap const& layout, Node const* note, SPoint const& point) const;
    // The pass's cells, the container's first, with the records of the notes that have one.
    void Gather(Node* container, LayoutMap& layout);
    // A cell's note that has its record: it keeps it, laid out afresh.
    void Keep(std::size_t at, LayoutInfo* record);
    // A note the cells leave out, below an adornment or a hidden note, has its record at once.
    void PrepareOutside(Node* top, LayoutMap& layout);
    LayoutInfo* PrepareRecord(Node* note, LayoutMap& layout);
    // The record takes the cell's size and share.
    static void Weigh(LayoutInfo* record, TreemapCell const& cell, bool container);
    // The note's record, as the pass would have left it: the map's maker.
    void Make(Node const* note);
    void MakeCell(std::size_t at);
    // The map still has every record the last pass left, and lends its cells, and the note is
    // the pass's container.
    bool PassStands(LayoutMap const& layout, Node const* note) const;
    // LayoutMap::HitBy over the cell's subtree, where a cell without a record answers as the
    // record its maker would make.
    Hit HitCell(LayoutMap const& layout, std::size_t at, SPoint const& point) const;

    std::string weightExpression_;
    mutable std::optional<KeptHit> lastHit_;
    // The cell the last hit found: the maker makes its record without the index of every note.
    mutable std::size_t hitCell_ = kNoCell;
    // The view's size the cells were last laid out for.
    double laidOutWidth_ = 0;
    double laidOutHeight_ = 0;
    Pass pass_;
};

}  // namespace weft
