#pragma once

#include <string>

namespace weft {

// The value types of attributes.
class AttributeType {
public:
    enum Type {
        kString = 0,
        kColor = 1,
        kNumber = 2,
        kFile = 3,
        kBoolean = 4,
        kDate = 5,
        kUnsigned = 6,
        kAction = 7,
        kSet = 8,
        kURL = 9,
        kList = 10,
        kFont = 11,
        kInterval = 12,
        // Names none of the types: the code of the window-place setting, read as untyped text.
        kNoType = 100,
    };

    // "string", "color", ... for the codes 0 to 12; the empty text for any other code.
    static std::string NameOfType(int code);
};

}  // namespace weft
