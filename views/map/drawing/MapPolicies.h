#pragma once

namespace weft {

// Gives map view states the map's drawing and layout policies. Start-up calls it once before
// any view state becomes a map; tests call it before they make map views.
void InstallMapPolicies();

}  // namespace weft
