#pragma once

#include <cstdint>

namespace weft {

// Counts every change of any tree's links in the process (a node added, unhooked or its
// sons sorted), so that what is kept from a walk knows when it is out of date.
std::uint64_t TreeRelinks();

}  // namespace weft
