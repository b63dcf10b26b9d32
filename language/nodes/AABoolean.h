#pragma once

#include "language/nodes/AAStringValue.h"
#include "model/attributes/AttributeType.h"

namespace weft {

// The word true or false, which answers itself.
class AABoolean : public AAStringValue {
public:
    explicit AABoolean(std::string word) : AAStringValue(std::move(word)) {}

    int ResultType(Node const* note, MatchList& matches) const override { return AttributeType::kBoolean; }
};

}  // namespace weft
