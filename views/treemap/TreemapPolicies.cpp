/*
 * Registers a maker for the treemap view state that returns a new drawing policy and a new layout
 * policy each time it is called.
 */
#include "views/treemap/TreemapPolicies.h"

#include <memory>

#include "views/framework/ViewState.h"
#include "views/treemap/TreemapDrawingPolicy.h"
#include "views/treemap/TreemapLayoutPolicy.h"

namespace weft {

void InstallTreemapPolicies() {
    ViewState::InstallPolicyMaker(ViewState::kTreemap, [] {
        return ViewState::Policies{std::make_shared<TreemapDrawingPolicy>(),
                                   std::make_shared<TreemapLayoutPolicy>()};
    });
}

}  // namespace weft
