#pragma once

namespace weft {

// A document's macros by name.
class MacroList {
public:
    virtual ~MacroList() = default;
};

}  // namespace weft
