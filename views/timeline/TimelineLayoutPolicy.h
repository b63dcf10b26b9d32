#pragma once

#include <memory>
#include <string>

#include "model/nodes/NoteHandle.h"
#include "views/framework/LayoutPolicy.h"
#include "views/timeline/TimelineBand.h"
#include "views/timeline/TimelineLayoutRanger.h"
#include "views/timeline/TimelineLayoutTracker.h"

namespace weft {

class TimelineInfo;

// The layout of a timeline view. Every pass rereads the container's timeline settings,
// chooses the date attributes, the notes, the range and the bands, places every note in its
// band along the time axis, sizes the view and stretches adornments over the bands. Drags of
// a note's body and handles go to its tracker. The timeline record it works on is the view's
// layout map's. Main thread only.
class TimelineLayoutPolicy : public LayoutPolicy {
public:
    TimelineLayoutPolicy();
    TimelineLayoutPolicy(TimelineLayoutPolicy const& other);
    ~TimelineLayoutPolicy() override = default;

    std::shared_ptr<LayoutPolicy> Clone() const override;
    void DoPrepare(Node* container) override;
    void DoLayout(Node* container) override;
    // Selects the container's children that are shown.
    void SelectAll() override;
    bool UsesBackdrop() const override { return true; }
    void TrackStartDate(LayoutInfo* record, double x, double offset) override;
    void TrackEndDate(LayoutInfo* record, double x, double offset) override;
    void TrackDrag(LayoutInfo* record, SPoint const& point, SPoint const& offset, signed char shift) override;
    // The timeline keeps its width and only sizes the view again.
    bool ViewWasResized() override {
        UpdateBounds();
        return false;
    }
    // The timeline's width times the factor, never below the least item width.
    bool Magnify(double factor) override;
    double Margin() const override;
    double ViewMargin() const override;
    void UpdateBounds() override;
    SRect AdjustMargins(SRect const& box, SRect const& port) override;
    SFont GetFont(LayoutInfo const* record) const override;

    // Lays the kept container out again, keeping the record being dragged.
    virtual void LayoutAgain();
    virtual double ArrowSize() const { return 5; }
    virtual double Width() const;
    virtual void BandsHaveChanged() { bands_.BandsHaveChanged(); }
    // None while the policy has no layout holder.
    virtual TimelineInfo* GetTimeline() const;
    virtual std::string StartAttribute() const;
    virtual std::string EndAttribute() const;
    virtual void SetStartAttribute(std::string const& name);
    virtual void SetEndAttribute(std::string const& name);
    virtual LayoutInfo* GetInfo(Node const* note) const;
    virtual bool IsDragging(LayoutInfo const* record) const {
        return record != nullptr && record == Dragging();
    }
    virtual bool Locked() const;
    virtual void Locked(bool flag);
    virtual double MinWidth() const;
    virtual TimelineBandList& Bands() { return bands_; }
    virtual TimelineBandList const& Bands() const { return bands_; }
    virtual Node* Container() const { return container_.Get(); }
    virtual TimelineLayoutTracker& Tracker() { return tracker_; }
    // A note just made at the view point: the date at x in the timeline's start attribute,
    // the band under y, and a free place on the map of its parent.
    virtual void NewlyCreated(Node* note, double x, double y);
    virtual void PositionAdornments();
    virtual void ChooseAttributes(Node const* container);
    // Whether the start attribute may be edited on the container.
    virtual bool IsEditable() const;
    virtual void SaveTimelineState();

private:
    // The view as wide as the timeline and as high as bands ending at `bottom`.
    void SizeView(double bottom);

    NoteHandle container_;
    TimelineLayoutRanger ranger_;
    TimelineLayoutTracker tracker_;
    TimelineBandList bands_;
};

}  // namespace weft
