/*
 * Registers a maker for outline view states that builds a new drawing policy and a new layout
 * policy each time it is called.
 */
#include "views/outline/OutlinePolicies.h"

#include <memory>

#include "views/framework/ViewState.h"
#include "views/outline/VeskaOutlineDrawingPolicy.h"
#include "views/outline/VeskaOutlineLayoutPolicy.h"

namespace weft {

void InstallOutlinePolicies() {
    ViewState::InstallPolicyMaker(ViewState::kOutline, [] {
        return ViewState::Policies{std::make_shared<VeskaOutlineDrawingPolicy>(),
                                   std::make_shared<VeskaOutlineLayoutPolicy>()};
    });
}

}  // namespace weft
