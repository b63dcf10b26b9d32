/*
 * Works out which stretch of time a timeline shows and how much room it keeps left of the time
 * axis. The policy calls the steps in order during DoPrepare, with the dates already read, and
 * each writes its result into the timeline record, where the next one finds it. The dates come
 * from the container if it sets them and otherwise from the notes. Without a timeline each step
 * returns at once.
 */
#include "views/timeline/TimelineLayoutRanger.h"

#include <algorithm>

#include "model/nodes/NodeFacade.h"
#include "views/framework/TimelineInfo.h"
#include "views/timeline/TimelineLayoutPolicy.h"

namespace weft {

TimelineInfo* TimelineLayoutRanger::Timeline() const {
    return policy_ != nullptr ? policy_->GetTimeline() : nullptr;
}

namespace {

// The earliest or latest of the dates a member gives, "never" for none.
template <typename Later>
STime Extreme(DatedNotes const& notes, STime DatedNote::*date, Later later) {
    STime found = STime::Never();
    for (DatedNote const& each : notes) {
        STime const& candidate = each.*date;
        // Missing dates are skipped before any comparison, and the first real date is taken as it
        // comes. Of equal dates the earlier in the list stays.
        if (!candidate.IsNever() && (found.IsNever() || later(candidate, found))) found = candidate;
    }
    return found;
}

STime Earliest(DatedNotes const& notes, STime DatedNote::*date) {
    return Extreme(notes, date, [](STime const& a, STime const& b) { return a < b; });
}

STime Latest(DatedNotes const& notes, STime DatedNote::*date) {
    return Extreme(notes, date, [](STime const& a, STime const& b) { return a > b; });
}

}  // namespace

void TimelineLayoutRanger::ChooseRange(DatedNotes const& notes, Node const* container) {
    TimelineInfo* timeline = Timeline();
    if (timeline == nullptr) return;
    NodeFacade const facade(container);
    STime const first = facade.GetDate("TimelineStart");
    timeline->SetFirst(first.IsNever() ? Earliest(notes, &DatedNote::start) : first);
    // An end set on the container is taken exactly, without the tenth added further down.
    if (STime const end = facade.GetDate("TimelineEnd"); !end.IsNever()) {
        timeline->SetLast(end);
        return;
    }
    // Starts count as well as ends, since a note may have no end or the latest note may be a point
    // in time.
    STime last = Latest(notes, &DatedNote::start);
    if (STime const latestEnd = Latest(notes, &DatedNote::end); latestEnd > last) last = latestEnd;
    // Without dated notes there is no range to extend.
    if (last.IsNever() || timeline->First().IsNever()) {
        timeline->SetLast(last);
        return;
    }
    // Room is left after the last note: from 1 March to 11 March is ten days, so the range ends on
    // 12 March.
    double const seconds = last - timeline->First();
    timeline->SetLast(last.AddSeconds(seconds / 10));
}

void TimelineLayoutRanger::Dateless(DatedNotes const& notes) {
    TimelineInfo* timeline = Timeline();
    if (timeline == nullptr) return;
    bool const any = std::any_of(notes.begin(), notes.end(), [](DatedNote const& each) { return each.start.IsNever(); });
    // Written even when no note is undated, so that an area from an earlier pass goes away.
    timeline->SetXOutOfRange(any ? 200 : 0);
}

void TimelineLayoutRanger::OutOfRange(DatedNotes const& notes) {
    TimelineInfo* timeline = Timeline();
    if (timeline == nullptr) return;
    // As TimelineInfo::IsOutOfRange decides for one note, on the dates already read.
    bool const any = std::any_of(notes.begin(), notes.end(), [timeline](DatedNote const& each) {
        // Undated notes have their own area, counted by Dateless.
        if (each.start.IsNever()) return false;
        if (each.start > timeline->Last()) return true;
        // A note without an end is judged by its start. For a range from the 10th to the 20th, a
        // note from the 5th to the 12th reaches in and counts as inside; one from the 5th to the
        // 8th does not.
        STime const end = each.end.IsNever() ? each.start : each.end;
        return end < timeline->First();
    });
    // The axis starts after both areas: at 0 with neither, at 200 with one, at 400 with both.
    timeline->SetXStart(timeline->XOutOfRange() + (any ? 200 : 0));
}

void TimelineLayoutRanger::EnsureMinimumRange() {
    TimelineInfo* timeline = Timeline();
    if (timeline == nullptr || timeline->First().IsNever() || timeline->Last().IsNever()) return;
    // A single dated point gives equal ends, as a tenth of nothing adds nothing, and such a range
    // has no length to spread over the width. A point on 10 May then shows 3 May to 17 May.
    if (timeline->First() != timeline->Last()) return;
    timeline->SetFirst(timeline->First().Add("-7 days"));
    timeline->SetLast(timeline->Last().Add("7 days"));
}

}  // namespace weft
