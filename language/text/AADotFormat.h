#pragma once

#include <string>

#include "language/text/AADotOperator.h"

namespace weft {

// .format(...): the value written by its type. A colour as "#rrggbb"; a number in the locale's
// decimal style ("l" or ""), its currency style ("$", "$0" for whole amounts) or with a number
// of digits and a width; a date by an export format; a list or set joined by a separator, or
// wrapped in an opening text, item prefix and suffix and closing text. Other types unchanged.
class AADotFormat : public AADotOperator {
public:
    AADotFormat(AAValue* value, AAValue* arguments) : AADotOperator("format", value, arguments) {}
    std::string Value(Node const* note, MatchList& matches) override;
    int ResultType(Node const* note, MatchList& matches) const override;

    virtual std::string FormatSet(Node const* note, MatchList& matches);
    virtual std::string FormatNumber(Node const* note, MatchList& matches);
    virtual std::string FormatDate(Node const* note, MatchList& matches);
    virtual std::string FormatColor(Node const* note, MatchList& matches);
};

}  // namespace weft
