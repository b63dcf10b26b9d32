#include "views/timeline/TimelineLayoutRanger.h"

#include "model/nodes/NodeFacade.h"
#include "views/framework/TimelineInfo.h"
#include "views/timeline/TimelineLayoutPolicy.h"

namespace weft {

TimelineInfo* TimelineLayoutRanger::Timeline() const {
    return policy_ != nullptr ? policy_->GetTimeline() : nullptr;
}

void TimelineLayoutRanger::ChooseRange(NodeVector const& notes, Node const* container) {
    TimelineInfo* timeline = Timeline();
    if (timeline == nullptr) return;
    NodeFacade const facade(container);
    std::string const start = policy_->StartAttribute();
    STime const first = facade.GetDate("TimelineStart");
    timeline->SetFirst(first.IsNever() ? notes.EarliestDate(start) : first);
    if (STime const end = facade.GetDate("TimelineEnd"); !end.IsNever()) {
        timeline->SetLast(end);
        return;
    }
    STime last = notes.LatestDate(start);
    if (STime const latestEnd = notes.LatestDate(policy_->EndAttribute()); latestEnd > last) last = latestEnd;
    // Without dated notes there is no range to extend.
    if (last.IsNever() || timeline->First().IsNever()) {
        timeline->SetLast(last);
        return;
    }
    double const seconds = last - timeline->First();
    timeline->SetLast(last.AddSeconds(seconds / 10));
}

void TimelineLayoutRanger::Dateless(NodeVector const& notes) {
    TimelineInfo* timeline = Timeline();
    if (timeline == nullptr) return;
    bool const any = notes.Any([timeline](Node* note) { return timeline->HasNoDate(note); });
    timeline->SetXOutOfRange(any ? 200 : 0);
}

void TimelineLayoutRanger::OutOfRange(NodeVector const& notes) {
    TimelineInfo* timeline = Timeline();
    if (timeline == nullptr) return;
    bool const any = notes.Any([timeline](Node* note) { return timeline->IsOutOfRange(note); });
    timeline->SetXStart(timeline->XOutOfRange() + (any ? 200 : 0));
}

void TimelineLayoutRanger::EnsureMinimumRange() {
    TimelineInfo* timeline = Timeline();
    if (timeline == nullptr || timeline->First().IsNever() || timeline->Last().IsNever()) return;
    if (timeline->First() != timeline->Last()) return;
    timeline->SetFirst(timeline->First().Add("-7 days"));
    timeline->SetLast(timeline->Last().Add("7 days"));
}

}  // namespace weft
