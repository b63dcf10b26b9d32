/*
 * Registers a maker that builds a new drawing policy and a new layout policy on each call, so
 * policies from separate calls are separate objects.
 */
#include "views/timeline/TimelinePolicies.h"

#include <memory>

#include "views/framework/ViewState.h"
#include "views/timeline/TimelineDrawingPolicy.h"
#include "views/timeline/TimelineLayoutPolicy.h"

namespace weft {

void InstallTimelinePolicies() {
    ViewState::InstallPolicyMaker(ViewState::kTimeline, [] {
        return ViewState::Policies{std::make_shared<TimelineDrawingPolicy>(),
                                   std::make_shared<TimelineLayoutPolicy>()};
    });
}

}  // namespace weft
