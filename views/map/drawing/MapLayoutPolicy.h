#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "views/framework/LayoutMap.h"
#include "views/framework/LayoutPolicy.h"
#include "views/framework/PassAttribute.h"

namespace weft {

class LayoutHolder;

// The layout policy of map views: every note keeps the place and size the writer gave it.
// Top-level notes of the shown container get records with item views; their children get
// records without views, drawn inside their parent. A pass finds where every top-level note
// lies but gives records only to the notes near the view and to those that had one; any other
// note gets its record when something first asks for it, or asks for the notes lying where it
// lies. Main thread only.
class MapLayoutPolicy : public LayoutPolicy {
public:
    static constexpr double kViewMargin = 128;

    std::shared_ptr<LayoutPolicy> Clone() const override { return std::make_shared<MapLayoutPolicy>(*this); }
    // The frame in view pixels: a top-level note's body with half the view margin around it,
    // or a child's place in its parent's interior.
    SRect CalculateSize(LayoutInfo* record) override;
    void SelectAll() override;
    double ViewMargin() const override { return kViewMargin; }
    void DoPrepare(Node* container) override;
    void DoLayout(Node* container) override;
    // Half a window beyond the outermost notes on every side, and the origin always inside.
    SRect AdjustMargins(SRect const& content, SRect const& visible) override;
    // Whole pixels that bring the bounds to the view's origin, or less than a pixel past it.
    SPoint AdjustOffset(SRect const& bounds, SRect const& visible) override;
    // The front-most top-level note whose body holds the point.
    LayoutInfo* NodeHitBy(Node const* container, SPoint const& point) const override;

    virtual void InstallChild(Node* child);
    virtual void Install(LayoutInfo* record);

private:
    // What a frame is read from: the view's scale and the definitions of the note's values,
    // found once for a pass rather than by name for every note; a size no note holds of its own
    // is read once for all.
    struct FrameSources {
        FrameSources(Node const* note, double scale);
        double scale;
        PassAttribute xpos;
        PassAttribute ypos;
        PassAttribute width;
        PassAttribute height;
        PassAttribute interiorScale;
        PassAttribute separator;
    };

    // Where the last pass found the top-level notes, in stacking order, with frames before the
    // view's offset; a copied policy lays out afresh.
    struct Places {
        Places() = default;
        Places(Places const&) {}
        Places& operator=(Places const&) = delete;
        Node const* container = nullptr;
        std::vector<std::pair<Node*, SRect>> notes;
        SPoint offset;
        // Where every note has had its record since the pass.
        SRect covered;
        // The zone a growth under way reaches: the notes before the next place that lie there
        // have their records.
        SRect growing;
        std::size_t next = 0;
        // Whether the zone has grown since the pass. The first growth is the first frame's, which
        // may show elsewhere than the pass's view stood: it reaches no further than that frame.
        bool grown = false;
    };

    SRect Frame(Node const& note, FrameSources const& names, bool inside) const;
    // The record of a top-level note, in use at the frame, with its children's inside it.
    LayoutInfo* Install(LayoutHolder& holder, Node* note, SRect const& frame, FrameSources const& names);
    void InstallChild(LayoutHolder& holder, Node* child, FrameSources const& names);
    // What the pass lends the layout map.
    void Make(Node const* note);
    bool MakeNear(SRect const& rect, LayoutMap::Until until);
    // The growth under way, on from the next place; stops once past the time. True once done.
    bool Grow(LayoutMap::Until until);
    SRect Box() const;

    Places places_;
};

}  // namespace weft
