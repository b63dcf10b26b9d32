#pragma once

namespace weft {

// Registers with the node factory the expression nodes this library builds.
void RegisterExpressionNodes();

}  // namespace weft
