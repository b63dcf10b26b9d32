#pragma once

namespace weft {

// Registers with the node factory the date, format and colour functions.
void RegisterValueFunctionNodes();

}  // namespace weft
