#pragma once

#include <string>

#include "language/text/AADotOperator.h"

namespace weft {

// .tr(from, to): the value passed through the tr program, its two arguments handed over as
// they are, never through a shell; the answer is all it writes, errors included. Only a
// trusted document runs it; otherwise the answer is empty.
class AATr : public AADotOperator {
public:
    AATr(AAValue* value, AAValue* arguments) : AADotOperator("tr", value, arguments) {}
    std::string Value(Node const* note, MatchList& matches) override;
    int ResultType(Node const* note, MatchList& matches) const override;
};

}  // namespace weft
