#pragma once

#include "language/statements/AAAssign.h"

namespace weft {

// "target|=expression": assigns only where the target's value is not true.
class AAOrAssign : public AAAssign {
public:
    using AAAssign::AAAssign;

protected:
    void ApplyTo(Node* target, Node const* context, AttributeToken const& attribute,
                 MatchList& matches) override;
};

// "target&=expression": assigns only where the target holds a value of its own, neither
// inherited nor the default.
class AAAndAssign : public AAAssign {
public:
    using AAAssign::AAAssign;

protected:
    void ApplyTo(Node* target, Node const* context, AttributeToken const& attribute,
                 MatchList& matches) override;
};

}  // namespace weft
