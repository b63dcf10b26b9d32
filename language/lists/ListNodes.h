#pragma once

namespace weft {

// Registers with the node factory the list and set functions and dot operators.
void RegisterListNodes();

}  // namespace weft
