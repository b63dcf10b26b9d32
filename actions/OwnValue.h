#pragma once

#include <string>

namespace weft {

class Node;

// Whether a note holds its own value of the named attribute rather than inheriting one.
bool HasOwnValue(Node const* note, std::string const& name);
// Whether a restore may write the attribute: the registry knows it and lets users edit it.
bool CanRestore(Node const* note, std::string const& name);

}  // namespace weft
