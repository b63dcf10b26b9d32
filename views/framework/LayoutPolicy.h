#pragma once

#include <memory>
#include <string>

#include "foundation/graphics/SFont.h"
#include "foundation/graphics/SPoint.h"
#include "foundation/graphics/SRect.h"
#include "model/collections/NodeVector.h"

namespace weft {

class ColumnLayout;
class KlxMapView;
class LayoutHolder;
class LayoutInfo;
class LayoutMap;
class Node;

// Where the notes of a view go: which get records, which are visible and each record's frame.
// A pass is Prepare, Layout, Finish; the view-type policies do their work in DoPrepare,
// DoLayout and DoFinish. Policies are shared, so that a finish posted from another thread
// keeps its policy alive. A policy holds its view and holder weakly: a view state, or a saved
// copy of one, never keeps a view alive. Main thread only, but for Finish.
class LayoutPolicy : public std::enable_shared_from_this<LayoutPolicy> {
public:
    // The one null map of the process, never destroyed.
    static LayoutMap* const NullLayoutMap;

    struct TitleMetrics {
        double lineHeight = 0;
        double neededHeight = 0;
        double width = 0;
    };

    LayoutPolicy() = default;
    LayoutPolicy(LayoutPolicy const&) = default;
    LayoutPolicy& operator=(LayoutPolicy const&) = delete;
    virtual ~LayoutPolicy() = default;

    virtual std::shared_ptr<LayoutPolicy> Clone() const = 0;

    // The pass.
    virtual void ForView(std::shared_ptr<KlxMapView> view);
    virtual void Prepare(std::shared_ptr<KlxMapView> view, std::shared_ptr<LayoutHolder> holder,
                         Node* container);
    virtual void Layout(std::shared_ptr<KlxMapView> view, std::shared_ptr<LayoutHolder> holder,
                        Node* container);
    // DoFinish at once on the main thread. From another thread it is posted there and looks
    // the container up again when it runs; it does nothing once the view has closed or the
    // container has gone.
    virtual void Finish(std::shared_ptr<KlxMapView> view, std::shared_ptr<LayoutHolder> holder,
                        Node* container);

    virtual SRect CalculateSize(LayoutInfo* record) { return {}; }
    virtual double MinimumWidth() const { return 0; }
    virtual void UseCheckbox(bool) {}
    virtual void WithColumnLayout(ColumnLayout*) {}
    virtual void SetSpacing(int, int) {}
    virtual bool HasColumns() const { return false; }
    virtual int ColumnCount() const { return 0; }
    virtual void SetTextSize(double) {}
    virtual void SelectAll() {}

    // Expansion; records only: the caller lays out and redraws afterwards.
    virtual void Expand(KlxMapView* view, LayoutHolder& holder, NodeVector const& notes);
    virtual void Collapse(KlxMapView* view, LayoutHolder& holder, NodeVector const& notes);
    // A leaf toggles its parent instead and selects the parent when that collapses it.
    virtual void ToggleExpand(KlxMapView* view, LayoutHolder& holder, NodeVector const& notes);
    virtual void ExpandAll(KlxMapView* view, LayoutHolder& holder, Node const* container);
    virtual void CollapseAll(KlxMapView* view, LayoutHolder& holder, Node const* container);
    virtual bool CanExpandAll() const { return false; }
    virtual bool CanIndent() const { return false; }
    virtual bool UsesBackdrop() const { return true; }
    // The record of the note shown at the point among the note and its descendants; none here.
    virtual LayoutInfo* NodeHitBy(Node const*, SPoint const&) const { return nullptr; }
    // Timeline drags; the timeline's policy handles them.
    virtual void TrackStartDate(LayoutInfo*, double x, double offset) {}
    virtual void TrackEndDate(LayoutInfo*, double x, double offset) {}
    virtual void TrackDragToNewBand(LayoutInfo*, double y) {}
    virtual void TrackDrag(LayoutInfo*, SPoint const& point, SPoint const& offset, signed char shift) {}
    // The view's port has a new size or place; answers whether the view must be laid out again.
    virtual bool ViewWasResized() { return false; }
    virtual bool Magnify(double) { return false; }
    virtual void Dragging(LayoutInfo* record) { dragging_ = record; }
    virtual LayoutInfo* Dragging() const { return dragging_; }
    virtual std::string WeightExpression() const { return {}; }
    virtual void SetWeightExpression(std::string const&) {}
    virtual double TreemapIndent() const { return 1; }
    virtual SRect TitleRect(LayoutInfo const*, SRect const&) const { return {}; }
    virtual double Margin() const { return 0; }
    virtual double ViewMargin() const { return 0; }
    virtual double Indent() const { return 0; }
    virtual void DontAnimate(bool flag) { dontAnimate_ = flag; }
    virtual bool DontAnimate() const { return dontAnimate_; }
    // The holder's map; the null map before the first Prepare.
    virtual LayoutMap& GetLayout() const;

    // Services to the view types.
    virtual void DoPrepare(Node* container) {}
    virtual void DoLayout(Node* container) {}
    virtual void DoFinish(Node* container) {}
    virtual void Recycle(LayoutInfo* record);
    virtual bool CanLayout(Node const*) const { return true; }
    // Ends the program off the main thread: a programming error.
    virtual void AssertMainThread() const;
    virtual Node* GetParent() const;
    virtual SRect Bounds() const;
    virtual double Scale() const;
    virtual void UpdateBounds();
    virtual SRect AdjustMargins(SRect const& box, SRect const& port) { return box; }
    virtual SPoint AdjustOffset(SRect const& box, SRect const& port) { return {}; }
    virtual void RemoveUnusedNode(LayoutInfo* record);
    virtual void RemoveUnusedNodes();
    virtual bool ReadyForAnimation(LayoutInfo const* record) const;
    virtual void Present(LayoutInfo* record);
    virtual void FadeIn(LayoutInfo* record);
    virtual void Remove(LayoutInfo* record);
    // Presents, fades in or removes the records of the notes from `from` up to `stop`.
    virtual void DisplayVisibleNotes(Node const* from, Node const* stop);
    virtual SFont GetFont(LayoutInfo const* record) const;
    // The height the record's title needs in the area.
    virtual double DoMeasure(LayoutInfo* record, SRect const& area);
    virtual bool NeedToRecordTextWidth(double height, double lineHeight) const { return false; }
    virtual bool TitleHeightIsCached(LayoutInfo* record, SRect const& area) const;
    virtual void FinishMeasurement(LayoutInfo* record, double height, SRect const& area);

    // Appends the notes in post-order, each after its descendants; with `only` set the
    // listing keeps to the note and its descendants.
    void ListPostOrder(Node const* note, NodeVector& list, bool only) const;

protected:
    // Lays the title out in the font; the width only when asked.
    virtual TitleMetrics MeasureTitle(SFont const& font, std::string const& title, SRect const& rect,
                                      bool wantWidth) const;
    std::shared_ptr<KlxMapView> MapView() const { return view_.lock(); }
    std::shared_ptr<LayoutHolder> Holder() const { return holder_.lock(); }

private:
    void SetExpansion(LayoutHolder& holder, Node const* note, bool expanded) const;

    std::weak_ptr<LayoutHolder> holder_;
    std::weak_ptr<KlxMapView> view_;
    bool dontAnimate_ = false;
    LayoutInfo* dragging_ = nullptr;
};

// The policy of a view without layout: its pass and expansion do nothing at all.
class NoLayoutPolicy : public LayoutPolicy {
public:
    std::shared_ptr<LayoutPolicy> Clone() const override { return std::make_shared<NoLayoutPolicy>(); }
    void Prepare(std::shared_ptr<KlxMapView>, std::shared_ptr<LayoutHolder>, Node*) override {}
    void Layout(std::shared_ptr<KlxMapView>, std::shared_ptr<LayoutHolder>, Node*) override {}
    void Finish(std::shared_ptr<KlxMapView>, std::shared_ptr<LayoutHolder>, Node*) override {}
    void Expand(KlxMapView*, LayoutHolder&, NodeVector const&) override {}
    void Collapse(KlxMapView*, LayoutHolder&, NodeVector const&) override {}
    void ToggleExpand(KlxMapView*, LayoutHolder&, NodeVector const&) override {}
    void ExpandAll(KlxMapView*, LayoutHolder&, Node const*) override {}
    void CollapseAll(KlxMapView*, LayoutHolder&, Node const*) override {}
};

}  // namespace weft
