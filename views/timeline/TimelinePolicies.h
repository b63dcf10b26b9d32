#pragma once

namespace weft {

// Makes view states of the timeline type use the timeline's drawing and layout policies.
void InstallTimelinePolicies();

}  // namespace weft
