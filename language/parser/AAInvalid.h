#pragma once

#include <string>

#include "language/nodes/AAStringValue.h"

namespace weft {

// What the parser builds for a piece of an expression it cannot read: it evaluates to the
// empty text, is not valid, and keeps its text as the error.
class AAInvalid : public AAStringValue {
public:
    explicit AAInvalid(std::string const& text) : AAStringValue(text) { SetError(text); }

    std::string Value(Node const* note, MatchList& matches) override { return kFalse; }
    bool IsValid(Node const* note) const override { return false; }
};

}  // namespace weft
