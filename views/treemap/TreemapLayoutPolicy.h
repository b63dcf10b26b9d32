#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "foundation/graphics/SPoint.h"
#include "views/framework/LayoutPolicy.h"
#include "views/treemap/TreemapKids.h"

namespace weft {

// The layout policy of treemaps: the view fills its visible area with the shown container's
// subtree, each note a rectangle inside its parent's, sized by its weight. A treemap has no
// expanding or collapsing and no item views; its drawing policy paints every rectangle.
// Main thread only.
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
    // ask it of the same point several times over, and each walk reads every sibling.
    LayoutInfo* NodeHitBy(Node const* note, SPoint const& point) const override;
    std::string WeightExpression() const override { return weightExpression_; }
    void SetWeightExpression(std::string const& text) override { weightExpression_ = text; }
    double TreemapIndent() const override { return 4; }
    // Records for the container's subtree, weighed afresh.
    void DoPrepare(Node* container) override;
    // The container fills the view and its subtree is partitioned inside it.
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

    std::string weightExpression_;
    mutable std::optional<KeptHit> lastHit_;
    // The view's size the cells were last laid out for.
    double laidOutWidth_ = 0;
    double laidOutHeight_ = 0;
    // The kids the preparation found, for the layout that follows it; empty otherwise.
    TreemapKids kids_;
};

}  // namespace weft
