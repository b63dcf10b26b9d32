#pragma once

#include <string>

#include "language/text/AADotOperator.h"

namespace weft {

// .format(...): the value written by its type (see FormatByType); other types unchanged.
class AADotFormat : public AADotOperator {
public:
    AADotFormat(AAValue* value, AAValue* arguments) : AADotOperator("format", value, arguments) {}
    std::string Value(Node const* note, MatchList& matches) override;
    int ResultType(Node const* note, MatchList& matches) const override;
};

}  // namespace weft
