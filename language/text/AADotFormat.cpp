#include "language/text/AADotFormat.h"

#include "language/text/FormatByType.h"
#include "model/attributes/AttributeType.h"

namespace weft {

std::string AADotFormat::Value(Node const* note, MatchList& matches) {
    if (Left() == nullptr) return kFalse;
    // A negative count of digits writes none, as the fixed notation bounds it.
    if (auto text = FormatByType(Left()->ResultType(note, matches), Left(), FirstArgument(), note, matches, 0))
        return *text;
    return Left()->Value(note, matches);
}

int AADotFormat::ResultType(Node const*, MatchList&) const {
    return AttributeType::kString;
}

}  // namespace weft
