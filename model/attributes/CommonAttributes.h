#pragma once

#include <cstdint>

namespace weft {

class Attribute;

// The definitions every note is made with, found once for each state of the registry's names
// instead of by name for every note. A name the registry does not hold finds its placeholder,
// as a lookup by name does.
struct CommonAttributes {
    // The registry's names epoch the definitions were found at.
    std::uint64_t epoch = 0;
    Attribute* name = nullptr;
    Attribute* created = nullptr;
    Attribute* modified = nullptr;
    Attribute* identity = nullptr;
    Attribute* creator = nullptr;
    Attribute* xpos = nullptr;
    Attribute* ypos = nullptr;
    // Read by every agent for every note it examines.
    Attribute* searchable = nullptr;
};

}  // namespace weft
