#pragma once

namespace weft {

// Has view states make the treemap's layout and drawing policies for treemap tabs.
void InstallTreemapPolicies();

}  // namespace weft
