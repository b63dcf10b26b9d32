#pragma once

#include "views/timeline/TimelineDates.h"

namespace weft {

class Node;
class TimelineInfo;
class TimelineLayoutPolicy;

// Chooses, at the start of every timeline pass, the stretch of time shown and the widths of
// the areas for undated and out-of-range notes, and writes them into the view's timeline
// record. Holds no state between passes.
class TimelineLayoutRanger {
public:
    explicit TimelineLayoutRanger(TimelineLayoutPolicy* policy) : policy_(policy) {}
    virtual ~TimelineLayoutRanger() = default;

    // The container's TimelineStart and TimelineEnd, else the notes' earliest start and latest
    // start or end with a tenth added at the end.
    virtual void ChooseRange(DatedNotes const& notes, Node const* container);
    // 200 points for notes without a start date when there are any.
    virtual void Dateless(DatedNotes const& notes);
    // 200 points for notes out of range when there are any; after ChooseRange and Dateless.
    virtual void OutOfRange(DatedNotes const& notes);
    // A week either side of a range shorter than a minute.
    virtual void EnsureMinimumRange();

    TimelineLayoutPolicy* Policy() const { return policy_; }
    void SetPolicy(TimelineLayoutPolicy* policy) { policy_ = policy; }

private:
    TimelineInfo* Timeline() const;

    TimelineLayoutPolicy* policy_;
};

}  // namespace weft
