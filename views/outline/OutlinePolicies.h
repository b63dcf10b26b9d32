#pragma once

namespace weft {

// Gives outline view states the outline's drawing and layout policies. Start-up calls it once
// before any view state becomes an outline.
void InstallOutlinePolicies();

}  // namespace weft
