#pragma once

#include "model/language/AAValue.h"

namespace weft {

// The empty expression, whose value is the empty text.
class AADefaultValue : public AAValue {
public:
    AADefaultValue() = default;
};

}  // namespace weft
