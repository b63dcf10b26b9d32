#pragma once

#include <string>

#include "language/nodes/AAUnaryOperator.h"

namespace weft {

// values(group, attribute): every distinct non-empty value of the attribute over the group,
// items of sets and lists taken one by one, in byte order, each followed by ";".
class AAValues : public AAUnaryOperator {
public:
    explicit AAValues(AAValue* arguments) : AAUnaryOperator("values", arguments) {}

    std::string Value(Node const* note, MatchList& matches) override;
    int ResultType(Node const* note, MatchList& matches) const override;
};

}  // namespace weft
