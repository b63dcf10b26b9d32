/*
 * Registers a maker that builds a new drawing and layout policy on each call, so their state is
 * not shared.
 */
#include "views/map/drawing/MapPolicies.h"

#include <memory>

#include "views/framework/ViewState.h"
#include "views/map/drawing/MapDrawingPolicy.h"
#include "views/map/drawing/MapLayoutPolicy.h"

namespace weft {

void InstallMapPolicies() {
    ViewState::InstallPolicyMaker(ViewState::kMap, [] {
        return ViewState::Policies{std::make_shared<MapDrawingPolicy>(), std::make_shared<MapLayoutPolicy>()};
    });
}

}  // namespace weft
