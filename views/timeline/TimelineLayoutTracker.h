#pragma once

#include <string>

#include "foundation/graphics/SPoint.h"
#include "foundation/time/STime.h"
#include "model/collections/NodeVector.h"

namespace weft {

class LayoutInfo;
class TimelineInfo;
class TimelineLayoutPolicy;

// Turns drags on a timeline into new dates and bands of the dragged note: its body moves
// both dates (or with Shift only the band), its handles one date each. Each step writes the
// note's attributes at once and re-places the boxes. It also says which notes a timeline
// shows. It keeps no drag state: the policy holds the record being dragged.
class TimelineLayoutTracker {
public:
    explicit TimelineLayoutTracker(TimelineLayoutPolicy* policy) : policy_(policy) {}
    virtual ~TimelineLayoutTracker() = default;

    // The container's descendants in outline order that the timeline shows.
    virtual NodeVector NodesInTimeline() const;
    virtual void TrackDrag(LayoutInfo* record, SPoint const& point, SPoint const& offset, bool shift);
    virtual void TrackStartDate(LayoutInfo* record, double x, double offset);
    virtual void TrackEndDate(LayoutInfo* record, double x, double offset);
    virtual void TrackDragToNewBand(LayoutInfo* record, double y);
    virtual void UpdateTimesFor(LayoutInfo* record, SPoint const& point, SPoint const& offset);
    // Moves and sizes the record's box to its dates.
    virtual void UpdateFrame(LayoutInfo* record);
    virtual bool CanDrag(LayoutInfo const* record) const;
    virtual STime DateFor(double x) const;
    virtual double MinWidthFor(LayoutInfo const* record) const;

    TimelineLayoutPolicy* Policy() const { return policy_; }
    void SetPolicy(TimelineLayoutPolicy* policy) { policy_ = policy; }

private:
    TimelineInfo* Timeline() const;
    std::string StartAttribute() const;
    std::string EndAttribute() const;

    TimelineLayoutPolicy* policy_;
};

}  // namespace weft
