/*
 * Registers a maker under ViewState's chart kind. Each call of the maker builds a new drawing
 * policy and a new layout policy.
 */
#include "views/chart/ChartPolicies.h"

#include <memory>

#include "views/chart/ChartDrawingPolicy.h"
#include "views/chart/ChartLayoutPolicy.h"
#include "views/framework/ViewState.h"

namespace weft {

void InstallChartPolicies() {
    ViewState::InstallPolicyMaker(ViewState::kChart, [] {
        return ViewState::Policies{std::make_shared<ChartDrawingPolicy>(),
                                   std::make_shared<ChartLayoutPolicy>()};
    });
}

}  // namespace weft
