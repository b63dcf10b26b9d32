#pragma once

namespace weft {

// Registers with the node factory the text functions and the dot operators on text.
void RegisterTextNodes();

}  // namespace weft
